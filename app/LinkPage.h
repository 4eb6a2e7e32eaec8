// The web page named in the program's link file, opened on the first two
// starts of the first instance; "oem.ini" counts the starts.
#pragma once

#include <QString>

// "settings/link_mireval.ini" below the current folder, key "openbrowserpage".
QString linkPageAddress();
// Counts this start in "oem.ini" (a failed write is logged and leaves the
// count); true when the page is to open (the first two starts).
bool countLinkPageStart();
// Opens the page when the link file names one and this is one of the first
// two starts. Only http and https pages are opened.
void openLinkPage();
