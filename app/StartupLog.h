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
// afresh by each run), and shown on standard output too while the timing log
// is on; the listener of the calling thread receives it too
// (ImageLibraryMessages.h).
void freeImageMessageHandler(int format, const char* message);
QString freeImageLogPath();
// Sends libtiff's warnings and errors, which it would otherwise print on
// standard error while FreeImage reads a TIFF (for instance "TIFFFieldWithTag:
// Internal error, unknown tag" for each EXIF tag of a 16-bit file), into the
// image-library log only, framed as TIFF messages. False when no shared
// libtiff is loaded.
bool routeTiffMessages();
