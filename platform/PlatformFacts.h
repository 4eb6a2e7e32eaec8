// Facts about the running system that the start-up logs and reports.
#pragma once

#include <QString>
#include <QStringList>

namespace Platform {

// The operating system's name, such as "Debian GNU/Linux 13 (trixie)".
QString operatingSystemName();
// The platform description handed to the main window and logged.
QString platformDescription();
// The system's version number for the start-up log (the kernel version).
QString platformVersion();
// True for a 32-bit process on a 64-bit system, which gets no OpenCL.
bool isThirtyTwoBitOnSixtyFourBit();
// The executable files of a folder (files only, in name order).
QStringList executableFiles(const QString& folder);

}  // namespace Platform
