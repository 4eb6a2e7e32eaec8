// The variant browser's numbers: the grid for a number of thumbnails, the
// view size for a screen, where a cell lies at a zoom and pan, how a
// thumbnail fits and grows, and the frame-rate steps. Free functions.
#pragma once

#include <QPointF>
#include <QRect>
#include <QSize>

namespace Variants {

constexpr int kMaxVariants = 512;

// Columns and rows for n thumbnails (portrait: narrower than high).
QSize gridSize(int n, bool portrait);
// The view: twice as wide as high, at most 90 % of the screen width, lower
// than the screen.
QSize viewSize(QSize screen);
// Centre of cell u (row-major) in a view of the given size.
QPointF cellCentre(int u, QSize grid, QSize view, float zoom, float offsetX, float offsetY);
// The fit of an image into a cell of whole pixels.
float cellFit(QSize grid, QSize view, QSize image);
// Where a thumbnail lies: its picture, and the caption's line below it.
struct SThumbnailPlace {
    QRect picture;
    QRect caption;
};
// The place of a thumbnail whose cell (of whole pixels at zoom 1) is centred
// on centre: the picture fills 95 % of the zoomed cell less the caption's
// line, smaller pictures enlarged as larger ones are reduced, shrunk by the
// growth; picture and caption line together are centred in the cell.
SThumbnailPlace thumbnailPlace(QPointF centre, QSize cell, QSize image, float zoom, float growth,
                               int captionHeight);
// One frame's growth of a thumbnail (0.05..1); earlier ones grow faster.
float grow(float appear, float frameInterval, int index, int count);
// The measured frame time (1.5 x mean) mapped to a frame-rate step.
float frameIntervalStep(float ms);
// The zoom shortcut step: half the zoom range up to 150 variants, else a quarter.
float zoomStep(int count);

}  // namespace Variants
