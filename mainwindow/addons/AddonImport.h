// Installs an add-on package into the per-user "Addons/" folder: the
// descriptor copy, the operator XML, the preset and texture files, and a
// file list with their sizes. Every file is copied beside its destination
// first and moved into place only when all copies are complete, so a
// failed import leaves an earlier install as it was.
#pragma once

#include "AddonInfo.h"

#include <QString>

struct SAddonImportResult
{
    enum EKind {
        eNothing,       // empty path
        eIncompatible,  // family or identifier
        eTooNew,        // needs a newer program
        eUnsafe,        // a value or file leads outside its folder
        eCopyFailed,    // a file of the package could not be read; nothing changed
        eWriteFailed,   // a file could not be written or put in place; nothing changed
        eDone
    };
    EKind kind = eNothing;
    SAddonInfo info;     // the descriptor as read
    QString fileName;    // the descriptor's file name
    QString detail;      // the refused value, the unread or the unwritten file
};

SAddonImportResult importAddonPackage(const QString& settingsPath, const QString& descriptorPath);
