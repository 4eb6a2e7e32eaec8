/*
 * moveStencils rebuilds the table. Each active unit's fractions become the pixel the drawing uses
 * in the old picture; the caller's function maps that pixel, and it is stored as a pixel centre of
 * the new picture. cropStencils supplies a shift by the crop's corner.
 */
#include "StencilGeometry.h"

#include "StencilTable.h"

#include <algorithm>
#include <vector>

namespace {

// The pixel the drawing takes for a fraction of a side (narrowed to float
// as the engine reads it), kept on the picture.
int pixelOf(double fraction, int side)
{
    // The pixel is clamped to the last one, so a fraction of 1.0 on 100 pixels gives pixel 99.
    return std::clamp(int(float(fraction) * float(side)), 0, side - 1);
}

QPoint pixelOf(double x, double y, QSize picture)
{
    return QPoint(pixelOf(x, picture.width()), pixelOf(y, picture.height()));
}

// Pixel 10 of 200 gives 0.0525.
double centreOf(int pixel, int side) { return (pixel + 0.5) / side; }

}  // namespace

void moveStencils(CStencilTable& table, QSize before, QSize after, const StencilPixelMap& pixel)
{
    if (before.isEmpty() || after.isEmpty())
        return;
    // A 4000 x 3000 picture cut to 2000 x 1500 gives a scale of 2, doubling the size fraction.
    const double scale = double(std::min(before.width(), before.height())) /
                         double(std::min(after.width(), after.height()));
    const QRect frame(QPoint(0, 0), after);
    std::vector<SStencilData> kept;
    const int n = table.activeCount();
    for (int slot = 0; slot < n; ++slot) {
        SStencilData d = table.stencilData(slot);
        const QPoint target = pixel(pixelOf(d.m_dTargetX, d.m_dTargetY, before));
        // Only the target decides whether a unit is dropped; the source is brought inside by
        // clampStencilData.
        if (!frame.contains(target))
            continue;
        const QPoint source = pixel(pixelOf(d.m_dSourceX, d.m_dSourceY, before));
        d.m_dTargetX = centreOf(target.x(), after.width());
        d.m_dTargetY = centreOf(target.y(), after.height());
        d.m_dSourceX = centreOf(source.x(), after.width());
        d.m_dSourceY = centreOf(source.y(), after.height());
        d.m_fSize = float(double(d.m_fSize) * scale);
        clampStencilData(d, after.width(), after.height());
        kept.push_back(d);
    }
    // Survivors are written back from slot 0 onward, so dropped units leave no gaps.
    table.resetStencils();
    for (size_t i = 0; i < kept.size(); ++i)
        table.setStencilData(int(i), kept[i]);
}

void cropStencils(CStencilTable& table, QSize before, const QRect& kept)
{
    const QPoint corner = kept.topLeft();
    // A crop at (100, 50) maps pixel (500, 300) to (400, 250).
    moveStencils(table, before, kept.size(), [corner](const QPoint& p) { return p - corner; });
}
