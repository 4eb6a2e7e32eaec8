/*
 * Reads an add-on descriptor into an SAddonInfo key by key. From the record it derives the version
 * number, the compatibility check and the texture groups. It also holds the path and text helpers
 * that the add-on code shares.
 */
#include "AddonInfo.h"

#include "app/ProgramInfo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

namespace {

// Each reader writes only when the key is present, so a missing key keeps the value reset() left,
// such as -1 for the version fields.
void readBool(const QSettings& ini, const char* key, bool* out)
{
    if (ini.contains(QLatin1String(key)))
        *out = ini.value(QLatin1String(key)).toBool();
}

void readText(const QSettings& ini, const char* key, QString* out)
{
    if (ini.contains(QLatin1String(key)))
        *out = ini.value(QLatin1String(key)).toString();
}

void readInt(const QSettings& ini, const char* key, int32_t* out)
{
    if (ini.contains(QLatin1String(key)))
        *out = ini.value(QLatin1String(key)).toInt();
}

}  // namespace

int64_t SAddonInfo::versionNumber() const
{
    // Example: major 1, minor 21 and build 2653 give (100 + 21) x 100,000 + 2653 = 12102653. A
    // minor above 99 or a build above 99,999 carries into the higher parts.
    return (int64_t(iMajorVersion) * 100 + iMinorVersion) * 100000 + iBuildVersion;
}

bool SAddonInfo::isCompatible() const
{
    return iFamily == kAddonFamily && versionNumber() <= kAddonProgramVersion;
}

STextureGroups SAddonInfo::textureGroups() const
{
    STextureGroups groups{};
    groups[int(ETextureGroup::Tex2d)] = bTextures2d;
    groups[int(ETextureGroup::Cd0)] = bTexturesCd0;
    groups[int(ETextureGroup::Cd2)] = bTexturesCd2;
    groups[int(ETextureGroup::An)] = bTexturesAn;
    groups[int(ETextureGroup::Nat)] = bTexturesNat;
    groups[int(ETextureGroup::Li)] = bTexturesLi;
    return groups;
}

void readAddonInfo(const QString& path, SAddonInfo* info)
{
    // Reset first, so no value of an earlier descriptor survives into this one.
    info->reset();
    if (!QFileInfo(path).isFile())
        return;
    const QSettings ini(path, QSettings::IniFormat);
    readText(ini, "Addon/name", &info->strName);
    readBool(ini, "Addon/textures_2d", &info->bTextures2d);
    readBool(ini, "Addon/textures_3d", &info->bTextures3d);
    readBool(ini, "Addon/textures_an", &info->bTexturesAn);
    readBool(ini, "Addon/textures_li", &info->bTexturesLi);
    readBool(ini, "Addon/textures_nat", &info->bTexturesNat);
    readBool(ini, "Addon/textures_cd0", &info->bTexturesCd0);
    readBool(ini, "Addon/textures_cd2", &info->bTexturesCd2);
    readText(ini, "Addon/ppxml", &info->strPPXml);
    readText(ini, "Addon/settings", &info->strSettings);
    readText(ini, "Addon/textures", &info->strTextures);
    readText(ini, "Addon/xml", &info->strXml);
    readText(ini, "Addon/presets", &info->strPresets);
    readInt(ini, "Addon/hash", &info->iHash);
    readInt(ini, "Addon/addonversion", &info->iAddonVersion);
    readInt(ini, "Addon/family", &info->iFamily);
    readInt(ini, "Addon/majorversion", &info->iMajorVersion);
    readInt(ini, "Addon/minorversion", &info->iMinorVersion);
    readInt(ini, "Addon/buildversion", &info->iBuildVersion);
}

QString addonFileListPath(const QString& descriptorPath)
{
    const int slash = descriptorPath.lastIndexOf(QLatin1Char('/'));
    const int dot = descriptorPath.lastIndexOf(QLatin1Char('.'));
    // dot <= slash covers both a name without a dot (-1) and a dot that lies only in a folder
    // part. Examples: "Addons/foo.oraddon" gives "Addons/foo.ini", "a.b/foo" gives "a.b/foo.ini",
    // and "x.tar.oraddon" gives "x.tar.ini".
    return (dot <= slash ? descriptorPath : descriptorPath.left(dot)) + QStringLiteral(".ini");
}

QString addonProductName()
{
    // The two parts are looked up separately in the context "Program" and joined by a space.
    return QCoreApplication::translate("Program", "VERSION_NAME MIREVAL") + QLatin1Char(' ') +
           QCoreApplication::translate("Program", "MIREVAL VERSION_NORMAL");
}

QString addonProgramVersionText() { return Program::versionText(); }

QString addonText(const char* text) { return QCoreApplication::translate("HDRMainWindow", text); }

QString addonDisplayName(const QString& name)
{
    return QCoreApplication::translate("Addon", name.toUtf8().constData());
}
