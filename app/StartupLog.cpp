#include "StartupLog.h"

#include "ProgramInfo.h"

#include <FreeImage.h>

#include <QFile>

#include <cstdio>
#include <fstream>
#include <iostream>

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

void freeImageMessageHandler(int format, const char* message)
{
    std::printf("\n*** ");
    if (format != FIF_UNKNOWN) {
        const char* name = FreeImage_GetFormatFromFIF(FREE_IMAGE_FORMAT(format));
        std::printf("%s Format\n", name ? name : "");
    }
    std::printf("%s\n", message ? message : "");
    std::printf(" ***\n");
}
