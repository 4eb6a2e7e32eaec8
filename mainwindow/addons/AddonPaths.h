// Where add-on files may come from and go to: package values that stay
// inside their package, and installed files that stay inside the per-user
// "Addons/" folder. Links are judged by where they lead when read, and by
// the folder they lie in when deleted.
#pragma once

#include <QString>

// A bare file name: not empty, no "/" or "\", not "." or "..".
bool isBareAddonFileName(const QString& value);
// A relative sub-folder value: empty, or parts without ".." and no root.
bool isRelativeAddonFolder(const QString& value);

// The canonical path of an existing file or folder; empty when missing.
QString canonicalAddonPath(const QString& path);
// Whether the canonical path equals the canonical root or lies below it.
bool liesInside(const QString& canonicalPath, const QString& canonicalRoot);

// The per-user add-on folder S + "Addons/" of a settings folder S.
QString addonFolder(const QString& settingsPath);

// Deletes an installed file when the folder it lies in is (below) the
// add-on folder; a link is deleted itself, never its target. Returns
// false only when a file that may be deleted is there and stays.
// *skipped tells a path that may not be deleted.
bool deleteInstalledAddonFile(const QString& settingsPath, const QString& path, bool* skipped);
