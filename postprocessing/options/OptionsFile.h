// "options.ini": the key order, the read rules and the file itself. The
// two conversions between the record and the key/value entries are pure;
// only readOptionsFile and writeOptionsFile touch the disk.
#pragma once

#include "OptionsRecord.h"

#include <QList>
#include <QPair>
#include <QVariant>
#include <QVariantMap>

using SOptionsEntries = QList<QPair<QString, QVariant>>;

// The 27 keys with their values, in the order they are written.
SOptionsEntries optionsToEntries(const SOptionsRecord& options);

// Applies stored entries to current by the read rules: the paths, the first
// editor and "gamma/view" fall back to empty/off when missing, the other keys
// leave current's value; "OpenCL/activated" counts only while openCLEnabled
// (missing: on), otherwise OpenCL is off.
SOptionsRecord optionsFromEntries(const QVariantMap& stored, SOptionsRecord current,
                                  bool openCLEnabled);

// "options.ini" in the given settings folder.
QString optionsFilePath(const QString& settingsFolder);

// Every key of the INI file at path (none when it does not exist).
QVariantMap readOptionsFile(const QString& path);

// Replaces the file's whole content by the 27 keys. A failed write leaves
// the previous file as it was and returns false, with the reason in error.
bool writeOptionsFile(const QString& path, const SOptionsRecord& options, QString* error = nullptr);
