// Numbers of the image browser that need no widget: the size a large image is
// reduced to, a series' title, where a thumbnail's picture is drawn and where
// its enlarged copy floats, and the progress bar's values.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace Browser {

// Images above this many pixels are reduced while loading.
constexpr float kMaxPixels = 12000000.0f;

// The reduced size of a w x h image; the size itself when it is not above
// kMaxPixels. Both sides are scaled by the same factor f (the area by f^2).
QSize reducedSize(int width, int height);

// "base_extension" of a file name; a name without a dot gives "name_name".
QString seriesTitle(const QString& fileName);

// Where a pixmap is drawn in a label: fitted into the label less a 1-pixel
// margin on each side, aspect kept, centred.
QRect pixmapRect(QSize label, QSize pixmap);

// Top-left corner of the enlarged copy: centred 10 pixels above the label
// whose top-left corner lies at labelTopLeft (global).
QPoint hoverPosition(QPoint labelTopLeft, QSize label, QSize preview);

// Progress bar values for a bar maximum: loading runs to 80 %, the previews
// to 100 %.
int loadProgress(int maximum, int loaded, int total);
int previewProgress(int maximum, int index, int count);

}  // namespace Browser
