/*
 * Redirects std::cout into a freshly emptied start-up log and routes FreeImage and libtiff
 * messages into a separate image-library log. openStartupLog swaps the stream buffer of std::cout
 * and keeps the old one in g_pSavedCoutBuffer. closeStartupLog flushes, puts that buffer back and
 * closes the file; when no log was opened it only flushes. Both message paths frame their text
 * with framedMessage and pass it to appendToImageLibraryLog, which lets one writer in at a time
 * behind a single mutex.
 */
#include "StartupLog.h"

#include "ImageLibraryMessages.h"
#include "ProgramInfo.h"

#include "engine/MP_State.h"

#include <FreeImage.h>

#include <QFile>

#include <cstdarg>
#include <cstdio>
#include <dlfcn.h>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>

namespace {

// Its buffer is what std::cout writes to between open and close, so the file has to stay open for
// that whole span.
std::ofstream g_startupLog;
// Null whenever std::cout has its own buffer; non-null only between a successful open and the next
// close.
std::streambuf* g_pSavedCoutBuffer = nullptr;

}  // namespace

QString startupLogPath() { return Program::settingsFolderPath() + QStringLiteral("startup.log"); }

bool openStartupLog()
{
    Program::ensureSettingsFolder();
    // Truncating means each run starts with an empty log.
    g_startupLog.open(QFile::encodeName(startupLogPath()).toStdString(),
                      std::ios::out | std::ios::trunc);
    // On failure g_pSavedCoutBuffer stays null, so closeStartupLog leaves std::cout as it is.
    if (!g_startupLog.is_open())
        return false;
    // rdbuf returns the buffer it replaces, which is kept so closeStartupLog can restore it.
    g_pSavedCoutBuffer = std::cout.rdbuf(g_startupLog.rdbuf());
    return true;
}

void closeStartupLog()
{
    // Flushing first pushes text still buffered in std::cout into the log file before the buffer
    // is swapped back.
    std::cout.flush();
    if (g_pSavedCoutBuffer) {
        std::cout.rdbuf(g_pSavedCoutBuffer);
        g_pSavedCoutBuffer = nullptr;
    }
    if (g_startupLog.is_open())
        g_startupLog.close();
}

QString freeImageLogPath()
{
    return Program::settingsFolderPath() + QStringLiteral("freeimage.log");
}

namespace {

// A message between "***" lines, headed by the format's name when known.
std::string framedMessage(int format, const char* message)
{
    // With FIF_UNKNOWN and the message "oops" the result is a newline, "*** oops", a newline, "
    // ***" and a newline, with no format line.
    std::string text = "\n*** ";
    if (format != FIF_UNKNOWN) {
        const char* name = FreeImage_GetFormatFromFIF(FREE_IMAGE_FORMAT(format));
        text += std::string(name ? name : "") + " Format\n";
    }
    return text + std::string(message ? message : "") + "\n ***\n";
}

// Loader threads report too; the first message of a run starts the file.
void appendToImageLibraryLog(const std::string& text)
{
    static std::mutex lock;
    static bool started = false;
    const std::lock_guard<std::mutex> guard(lock);
    // The file is reopened for each message and closed at once, so no handle stays open. Mode "w"
    // on the run's first message empties the previous run's file, and "a" appends after that.
    std::FILE* log =
        std::fopen(QFile::encodeName(freeImageLogPath()).constData(), started ? "a" : "w");
    started = true;
    if (log) {
        std::fputs(text.c_str(), log);
        std::fclose(log);
    }
}

// libtiff's message handler and its setters, as the library declares them.
using TiffHandler = void (*)(const char* module, const char* format, va_list arguments);
using TiffSetHandler = TiffHandler (*)(TiffHandler handler);

void tiffMessage(const char* module, const char* format, va_list arguments)
{
    char text[1024];
    // Longer texts are cut to 1023 characters by vsnprintf; a null format yields an empty text.
    std::vsnprintf(text, sizeof text, format ? format : "", arguments);
    // For example, module "TIFFFieldWithTag" and text "Internal error" become "TIFFFieldWithTag:
    // Internal error".
    const std::string line = module ? std::string(module) + ": " + text : std::string(text);
    appendToImageLibraryLog(framedMessage(FIF_TIFF, line.c_str()));
}

}  // namespace

void freeImageMessageHandler(int format, const char* message)
{
    const std::string text = framedMessage(format, message);
    if (MP_GetTimingLog())
        std::fputs(text.c_str(), stdout);
    appendToImageLibraryLog(text);
    // The listener receives the raw message, not the framed text.
    noteImageLibraryMessage(message);
}

bool routeTiffMessages()
{
    // FreeImage reads TIFF through the libtiff it was built with; when that
    // library is shared, its handler setters are found by name.
    bool routed = false;
    for (const char* setter : {"TIFFSetErrorHandler", "TIFFSetWarningHandler"}) {
        // dlsym with RTLD_DEFAULT searches the loaded objects and yields null for a missing name;
        // the result is true when at least one setter was found.
        if (auto set = reinterpret_cast<TiffSetHandler>(dlsym(RTLD_DEFAULT, setter))) {
            set(&tiffMessage);
            routed = true;
        }
    }
    return routed;
}
