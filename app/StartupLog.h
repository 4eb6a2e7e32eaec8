// The start-up log: standard output goes into "startup.log" in the per-user
// program folder until the event loop starts. Output written with printf is
// not redirected.
#pragma once

#include <QString>

QString startupLogPath();
// Creates the per-user folder when missing and attaches the log to
// std::cout. When the log cannot be opened std::cout stays as it was.
bool openStartupLog();
// Gives std::cout its former buffer back and closes the log.
void closeStartupLog();

// FreeImage's message callback: the format's name (when known) and the
// message between "***" lines, appended to the image-library log (started
// afresh by each run), or on standard output while the timing log is on.
void freeImageMessageHandler(int format, const char* message);
QString freeImageLogPath();
