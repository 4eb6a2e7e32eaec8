// Registration of a document type for the current user on an XDG desktop: a
// shared-mime-info package naming the type and its file pattern, and a
// desktop entry that opens such files with the program. Nothing outside the
// user's data folder is touched.
#pragma once

#include <QString>

namespace Platform {

struct SXdgFileType {
    QString mimeType;         // "application/x-mireval-project"
    QString glob;             // "*.mirevalProject"
    QString comment;          // the type's description
    QString applicationName;  // the desktop entry's name
    QString desktopFileName;  // "mireval.desktop"
    QString executablePath;   // absolute path of the program
    QString iconName;         // "mireval": the program's icon in the icon theme
    QByteArray iconPng;       // its square PNG picture, written under that name
};

// The user's data folder ($XDG_DATA_HOME or ~/.local/share).
QString xdgDataHome();
// The mime package and desktop entry paths for a type.
QString mimePackagePath(const SXdgFileType& type);
QString desktopEntryPath(const SXdgFileType& type);
// The icon's place in the user's "hicolor" theme, in the folder of its size
// (empty without a readable PNG size).
QString iconPath(const SXdgFileType& type);

// The mime type that the installed databases give the pattern, empty when
// none does.
QString globOwner(const QString& glob);

// The texts of the two files. The package claims the pattern only when
// claimGlob is true; both name the icon when the type carries one.
QByteArray mimePackageText(const SXdgFileType& type, bool claimGlob);
QByteArray desktopEntryText(const SXdgFileType& type);
// An Exec argument: quoted and escaped as desktop entries require.
QString quotedExecArgument(const QString& path);

// Writes the type, the icon and the entry, in this order (a file already
// holding the same bytes is left as it is), and updates the user's
// databases when the update tools exist. The pattern is claimed unless
// another type owns it. Returns the path of the first file that could not
// be written, empty on success.
QString registerXdgFileType(const SXdgFileType& type);

}  // namespace Platform
