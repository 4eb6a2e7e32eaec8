// The private export folder that results are written to before another
// program is started with them.
#pragma once

#include <QString>

// <cache location>/MirevalExport, created when missing; "" unless it is a
// real folder of this user (not a link) with mode 0700.
QString privateExportFolder();
// Deletes the regular files named like "*.ti*" or "*.jp*" in the folder.
void removeOldExports(const QString& folder);
// folder + name + ending, or with the date and time when that is taken,
// then "_2", "_3", ... until the name is free.
QString freeSendName(const QString& folder, const QString& name, const QString& ending, bool dated);
