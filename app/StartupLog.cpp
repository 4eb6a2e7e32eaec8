#include "StartupLog.h"

#include "ProgramInfo.h"

#include "engine/MP_State.h"

#include <FreeImage.h>

#include <QFile>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>

namespace {

std::ofstream g_startupLog;
std::streambuf* g_pSavedCoutBuffer = nullptr;

}  // namespace

QString startupLogPath() { return Program::settingsFolderPath() + QStringLiteral("startup.log"); }

bool openStartupLog()
{
    Program::ensureSettingsFolder();
    g_startupLog.open(QFile::encodeName(startupLogPath()).toStdString(),
                      std::ios::out | std::ios::trunc);
    if (!g_startupLog.is_open())
        return false;
    g_pSavedCoutBuffer = std::cout.rdbuf(g_startupLog.rdbuf());
    return true;
}

void closeStartupLog()
{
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

void freeImageMessageHandler(int format, const char* message)
{
    std::string text = "\n*** ";
    if (format != FIF_UNKNOWN) {
        const char* name = FreeImage_GetFormatFromFIF(FREE_IMAGE_FORMAT(format));
        text += std::string(name ? name : "") + " Format\n";
    }
    text += std::string(message ? message : "") + "\n ***\n";
    if (MP_GetTimingLog()) {
        std::fputs(text.c_str(), stdout);
        return;
    }
    // Loader threads report too; the first message of a run starts the file.
    static std::mutex lock;
    static bool started = false;
    const std::lock_guard<std::mutex> guard(lock);
    std::FILE* log =
        std::fopen(QFile::encodeName(freeImageLogPath()).constData(), started ? "a" : "w");
    started = true;
    if (log) {
        std::fputs(text.c_str(), log);
        std::fclose(log);
    }
}
