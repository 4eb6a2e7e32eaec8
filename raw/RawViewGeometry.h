// The geometry of the RAW module's preview: where the fitted, zoomed picture
// lies in the view, how a pointer position maps onto the picture, the zoom
// limits and the spacing of the alignment grid.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

struct SRawViewState {
    float zoom = 1.0f;
    double centerX = 0.5, centerY = 0.5;
    double fitFactorX = 1.0, fitFactorY = 1.0;
    QRectF viewRect;
};

// Fits the picture into the inner rectangle, applies the zoom, keeps the
// picture covering the view (or centred when smaller) and sets the view
// rectangle; a zero rectangle for an empty view or picture.
void rawUpdateViewRect(SRawViewState& state, const QRectF& inner, const QSizeF& picture);
// 10 screen pixels per picture pixel, at least 1; 0 for an empty view.
float rawMaxZoom(const QSizeF& inner, const QSizeF& picture);
// False when the picture shows 7.5 times enlarged or more at zoom 1.
bool rawIsZoomUseful(const QSizeF& inner, const QSizeF& picture);
// The zoom of a pixel scale: 1 puts one picture pixel on one screen pixel.
float rawPixelScaleZoom(const QSizeF& inner, const QSizeF& picture, float scale);
float rawNormalizedRangePosition(float minimum, float maximum, float value);
bool rawIsInsideUnitSquare(const QPointF& p);
// ln v / ln 1.1 for v >= 1, else 0.
float rawLog11(float v);
// The picture position (0..1 on the picture) of a position relative to the
// contents rectangle; (-1, -1) for an empty view.
QPointF rawMapToImage(const QPointF& relative, const QSizeF& inner, int margin,
                      const QRectF& viewRect);
// Grid spacing for the smaller side of the view and the size setting 0..1.
int rawGridSpacing(int side, float gridSize);
