/*
 * Builds the program's fixed strings from its version constants and names its per-user and program
 * folders.
 */
#include "ProgramInfo.h"

#include <QCoreApplication>
#include <QDir>

namespace Program {

// The 1 and 2 in the key are literals, not kVersionMajor and kVersionMinor.
QString singleInstanceKey() { return QStringLiteral("MIREVAL_%1_%2_FBC348A0").arg(1).arg(2); }

QString versionNumberText()
{
    return QStringLiteral("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionBuild);
}

QString versionText()
{
    // The build is padded with zeros to five digits, so 2653 gives "02653".
    return QStringLiteral("V%1.%2.%3")
        .arg(kVersionMajor)
        .arg(kVersionMinor)
        .arg(kVersionBuild, 5, 10, QLatin1Char('0'));
}

QString clientVersionText() { return versionText() + QStringLiteral(" (64-Bit)"); }

QString settingsFolderPath() { return QDir::homePath() + QStringLiteral("/Mireval standard/"); }

// mkpath also returns true when the folder already exists.
bool ensureSettingsFolder() { return QDir().mkpath(settingsFolderPath()); }

QString programFolderPath()
{
    return QDir::fromNativeSeparators(QCoreApplication::applicationDirPath());
}

}  // namespace Program
