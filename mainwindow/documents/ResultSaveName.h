// The file a save dialog's answer names: the chosen file type decides the
// format, and its ending is added to a name that has none.
#pragma once

#include <QString>

struct SResultFormat;

struct SResultSaveTarget {
    QString path;                           // the file to write; empty: none
    const SResultFormat* format = nullptr;  // how to write it; null: no format
    int code = -1;                          // its "lastSavedFormat" code; -1: none
    bool endingAdded = false;               // the type's ending was added to the name
};

// The name as given and the file type chosen in the dialog (as offered,
// translated or not). Endings are compared without regard to case:
// - an ending of the type's own kind keeps the name, and the type decides
//   the depth ("TIFF 16-Bit" with "x.tif" is a 16-bit TIFF named "x.tif");
// - another ending the program writes keeps the name and its format
//   ("x.png" is a 16-bit PNG whichever type was chosen; ".hdr", ".exr",
//   ".tif32", ".pfm" and ".pn8" as the writer knows them);
// - a name without such an ending gets the type's ending ("x" and
//   "PNG 16-Bit" give "x.png"; "x.final" gives "x.final.png").
// A type that is not among the codes counts as "Jpeg 8-Bit", the type of a
// first save.
SResultSaveTarget resultSaveTarget(const QString& name, const QString& filter);
// The file a path names, without a dialog: the format of its ending.
SResultSaveTarget resultPathTarget(const QString& path);
