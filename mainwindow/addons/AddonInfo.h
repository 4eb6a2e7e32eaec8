// One add-on descriptor (".oraddon", an INI file whose keys lie in the group
// "Addon") read into a record, and the checks every add-on passes: made for
// this program, and for a program version no newer than this one.
#pragma once

#include "textures/CTextureLoader.h"

#include <QString>

#include <cstdint>

// The identifier every descriptor made for this program carries in
// "Addon/hash"; only compared, at import.
constexpr int32_t kAddonIdentifier = 0x4D1E7A0C;
// The family number a descriptor must name.
constexpr int32_t kAddonFamily = 5;
// This program's version number, (major x 100 + minor) x 100,000 + build.
constexpr int64_t kAddonProgramVersion = 12102653;
// The number of descriptors the table holds.
constexpr int kAddonTableSize = 128;

struct SAddonInfo
{
    bool bLoaded = false;
    QString strName;
    bool bTextures2d = false;
    bool bTextures3d = false;
    bool bTexturesAn = false;
    bool bTexturesLi = false;
    bool bTexturesNat = false;
    bool bTexturesCd0 = false;
    bool bTexturesCd2 = false;
    QString strPPXml;
    QString strSettings;
    QString strTextures;
    QString strXml;
    QString strPresets;
    int32_t iAddonVersion = -1;
    int32_t iFamily = -1;
    int32_t iMajorVersion = -1;
    int32_t iMinorVersion = -1;
    int32_t iBuildVersion = -1;
    int32_t iHash = 0;
    // 0 in use (or empty or rejected), 1 incompatible, 2 changed files.
    int32_t iState = 0;

    void reset() { *this = SAddonInfo(); }

    // (major x 100 + minor) x 100,000 + build, in 64 bits so that no
    // crafted major wraps below this program's version.
    int64_t versionNumber() const;
    // Family 5 and a version number no newer than this program's.
    bool isCompatible() const;
    // The texture groups the entry asks for (the 3d key asks for none).
    STextureGroups textureGroups() const;
};

// Resets info and fills every field whose key the file holds; a missing or
// unreadable file leaves the reset values.
void readAddonInfo(const QString& path, SAddonInfo* info);

// The file list that belongs to a descriptor path: everything from the
// last "." of the file name replaced by ".ini".
QString addonFileListPath(const QString& descriptorPath);

// The translated product and edition name, "Mireval" and its edition.
QString addonProductName();
// "V1.21.02653".
QString addonProgramVersionText();
// The translation of a text of the main window's context.
QString addonText(const char* text);
// An add-on's name in the window's language: the translations carry the
// names of the add-ons that ship with the program (context "Addon"); any
// other name shows as its descriptor writes it.
QString addonDisplayName(const QString& name);
