/*
 * Reports operating system, kernel and process architecture facts through QSysInfo, and lists the
 * executables in a folder.
 */
#include "PlatformFacts.h"

#include <QDir>
#include <QSysInfo>

namespace Platform {

QString operatingSystemName() { return QSysInfo::prettyProductName(); }

QString platformDescription() { return operatingSystemName(); }

QString platformVersion() { return QSysInfo::kernelVersion(); }

bool isThirtyTwoBitOnSixtyFourBit()
{
    // The check holds only when pointers are 4 bytes and the runtime CPU architecture differs from
    // the one the program was built for.
    return sizeof(void*) == 4 &&
           QSysInfo::currentCpuArchitecture() != QSysInfo::buildCpuArchitecture();
}

QStringList executableFiles(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Executable, QDir::Name);
}

}  // namespace Platform
