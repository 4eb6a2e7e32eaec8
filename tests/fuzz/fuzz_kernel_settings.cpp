// Fuzz target: the kernel speed-check file (kernel.ini) read at start-up.
// Every flag read from it must come out as a defined CPU/device choice.
#include "MP_Classify.h"
#include "engine/opencl/OpenCLManager.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir home;
    static const bool ready = [] {
        qputenv("HOME", home.path().toUtf8());
        return QDir().mkpath(home.path() + QStringLiteral("/Mireval standard"));
    }();
    if (!ready)
        std::abort();
    QFile file(OpenCLManager::kernelSettingsPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();
    OpenCLManager* manager = getOpenCLManager();
    if (!manager)
        std::abort();
    manager->readKernelSettings();
    const int32_t counter = OpenCLManager::startCounter();
    if (counter < 0)
        std::abort();
    return 0;
}
