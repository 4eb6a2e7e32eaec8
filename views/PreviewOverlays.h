// What the preview label draws over the picture, as plain values: the busy
// texts of the automatic denoise search and of thumbnail runs, and the
// placement of the navigator while the user drags.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

// "Optimale Entrauschung wird ermittelt" wrapped step times in dots; empty
// for a step of 0 or less.
QString denoiseSearchText(int step);

// The lines of a thumbnail run of mode 1 (preview thumbnails) or 2 (gallery)
// at progress p (0..1) after t milliseconds: the caption with its percentage,
// the dotted request and, when p and t are both above 0, the remaining time.
QStringList thumbnailTexts(int mode, float progress, float elapsedMs);
// "12 Sekunden", "1 Minute 5 Sekunden", "3 Minuten 0 Sekunden".
QString remainingTimeText(float progress, float elapsedMs);

// The navigator's box inside the label and the visible part of the picture
// within that box (box coordinates).
struct SNavigatorLayout {
    QRect box;
    QRect visible;
};

// view: the scroll area's size; label: the label's size; picture: the
// pixmap's size; viewOrigin and viewEnd: the scroll area points (0, 0) and
// (W, H) mapped into label coordinates. An empty box when the pixmap is.
SNavigatorLayout navigatorLayout(QSize view, QSize label, QSize picture, QPoint viewOrigin,
                                 QPoint viewEnd);
