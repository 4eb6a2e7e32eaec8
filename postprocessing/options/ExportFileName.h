// The export file-name parts the user types and the preview of the name
// they give.
#pragma once

#include <QString>

// text with every character outside letters, digits and "-+()_ #" replaced
// by "_", so that it can stand in a file name.
QString cleanExportNamePart(const QString& text);

// The extension of export format index 0..2 (".tif", ".jpg", ".tiff");
// empty for any other index.
QString exportExtension(int formatIndex);

// "-> <b>prefix_Dateiname_suffix.ext</b>", each "_" only beside a non-empty
// part.
QString exportFileNamePreview(const QString& prefix, const QString& suffix, int formatIndex);
