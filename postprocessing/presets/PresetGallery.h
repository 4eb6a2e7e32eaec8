// Names of the gallery's folder and files.
#pragma once

#include <QDateTime>
#include <QString>

// A name that stays inside its folder: "/", "\", control characters and a
// leading "." become "_".
QString galleryFileName(QString name);
// The program name, " Gallery ", yyyyMMdd, "_" and hhmmss of the time.
QString galleryFolderName(const QDateTime& time);
