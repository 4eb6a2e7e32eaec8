/*
 * Pure layout arithmetic for the variant browser. gridSize picks columns and rows from one of two
 * step tables, and viewSize derives the view from the screen. cellCentre and cellFit place the
 * row-major cells in that view under zoom and pan, and thumbnailPlace sizes a picture and its
 * caption inside a cell. grow, frameIntervalStep and zoomStep drive the appearance animation and
 * the zoom shortcut.
 */
#include "VariantGrid.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Variants {
namespace {

// A row serves every count up to upTo. Both tables rise in upTo, and their last rows cover any
// larger count.
struct SGridRow
{
    int upTo;
    int columns;
    int rows;
};

constexpr SGridRow kLandscape[] = {
    {1, 1, 1},      {2, 2, 1},      {4, 2, 2},      {6, 3, 2},      {8, 4, 2},      {12, 4, 3},     {15, 5, 3},
    {18, 6, 3},     {20, 5, 4},     {24, 6, 4},     {30, 6, 5},     {35, 7, 5},     {40, 8, 5},     {45, 9, 5},
    {48, 8, 6},     {54, 9, 6},     {60, 10, 6},    {66, 11, 6},    {72, 12, 6},    {84, 12, 7},    {98, 14, 7},
    {105, 15, 7},   {120, 15, 8},   {128, 16, 8},   {136, 17, 8},   {144, 18, 8},   {162, 18, 9},   {171, 19, 9},
    {180, 20, 9},   {210, 21, 10},  {220, 22, 10},  {242, 22, 11},  {253, 23, 11},  {300, 25, 12},  {312, 26, 12},
    {338, 26, 13},  {351, 27, 13},  {378, 27, 14},  {392, 28, 14},  {450, 30, 15},  {1 << 30, 32, 16},
};

constexpr SGridRow kPortrait[] = {
    {1, 1, 1},    {2, 2, 1},    {3, 3, 1},    {4, 4, 1},     {8, 4, 2},     {10, 5, 2},    {12, 6, 2},
    {14, 7, 2},   {21, 7, 3},   {24, 8, 3},   {27, 9, 3},    {30, 10, 3},   {40, 10, 4},   {48, 12, 4},
    {56, 14, 4},  {60, 15, 4},  {75, 15, 5},  {80, 16, 5},   {90, 18, 5},   {120, 20, 6},  {175, 25, 7},
    {200, 25, 8}, {270, 30, 9}, {315, 35, 9}, {350, 35, 10}, {400, 40, 10}, {440, 40, 11}, {480, 40, 12},
    {1 << 30, 42, 13},
};

// The first row whose upTo reaches n wins: landscape n = 7 meets {8, 4, 2} first, giving 4 x 2.
// Zero or negative n gets the first row, 1 x 1.
template <size_t N>
QSize lookUp(const SGridRow (&table)[N], int n)
{
    for (const SGridRow& row : table) {
        if (row.upTo >= n)
            return QSize(row.columns, row.rows);
    }
    return QSize(table[N - 1].columns, table[N - 1].rows);
}

}  // namespace

QSize gridSize(int n, bool portrait) { return portrait ? lookUp(kPortrait, n) : lookUp(kLandscape, n); }

// Shrinks by 0.05 of the width until the half-width height is lower than the screen. For 1920 x
// 1080 the first try, 1728 x 864, fits. For 1920 x 800, 864 and 816 are too high, so the result is
// 1536 x 768.
QSize viewSize(QSize screen)
{
    float f = 0.9f;
    int w = 0;
    int h = 0;
    do {
        w = int(float(screen.width()) * f);
        h = int(float(screen.width()) * f * 0.5f);
        f -= 0.05f;
    } while (h >= screen.height() && f > 0.05f);
    return QSize(w, h);
}

// A zero grid dimension counts as 1. With 2 columns, column 1, zoom 1 and offsetX 0.5, x = width *
// (0.5 + 0.75 - 1 + 0.5) = 0.75 * width.
QPointF cellCentre(int u, QSize grid, QSize view, float zoom, float offsetX, float offsetY)
{
    const int c = std::max(1, grid.width());
    const int r = std::max(1, grid.height());
    const float column = float(u % c);
    const float row = float(u / c);
    return QPointF(view.width() * (0.5f + ((column + 0.5f) / c - 1.0f + offsetX) * zoom),
                   view.height() * (0.5f + ((row + 0.5f) / r - 1.0f + offsetY) * zoom));
}

float cellFit(QSize grid, QSize view, QSize image)
{
    // Integer division gives whole-pixel cells and drops the remainder, and the fit is the smaller
    // of the two axis ratios.
    const int cellW = view.width() / std::max(1, grid.width());
    const int cellH = view.height() / std::max(1, grid.height());
    return std::min(float(cellW) / float(std::max(1, image.width())), float(cellH) / float(std::max(1, image.height())));
}

SThumbnailPlace thumbnailPlace(QPointF centre, QSize cell, QSize image, float zoom, float growth,
                               int captionHeight)
{
    const float cellW = float(cell.width()) * zoom, cellH = float(cell.height()) * zoom;
    // The caption's line comes out of 95 % of the zoomed cell height, never below zero.
    const float areaH = std::max(0.0f, 0.95f * cellH - float(captionHeight));
    const float scale = std::min(0.95f * cellW / float(std::max(1, image.width())),
                                 areaH / float(std::max(1, image.height())));
    const int dw = int(float(image.width()) * scale * growth);
    const int dh = int(float(image.height()) * scale * growth);
    // Picture and caption together are centred vertically on centre, with the caption directly
    // under the picture.
    const int top = int(centre.y() - float(dh + captionHeight) / 2.0f);
    SThumbnailPlace place;
    place.picture = QRect(int(centre.x() - float(dw) / 2.0f), top, dw, dh);
    place.caption = QRect(int(centre.x() - cellW / 2.0f), top + dh, int(cellW), captionHeight);
    return place;
}

float grow(float appear, float frameInterval, int index, int count)
{
    // share falls from 1 for the first thumbnail toward 1 / count for the last, and the power 0.2
    // flattens that spread. At a 16.66 ms interval, the first thumbnail gains about 0.033 per
    // frame.
    const float share = count > 0 ? float(count - index) / float(count) : 1.0f;
    return std::clamp(appear + frameInterval * 0.002f * std::pow(share, 0.2f), 0.05f, 1.0f);
}

float frameIntervalStep(float ms)
{
    // The first bound above the measured time picks the step: 40 ms gives 50, and anything from 65
    // on gives 100.
    const std::pair<float, float> steps[] = {{16.0f, 16.66f}, {32.0f, 33.33f}, {49.0f, 50.0f}, {65.0f, 66.66f}};
    for (const auto& step : steps) {
        if (ms < step.first)
            return step.second;
    }
    return 100.0f;
}

float zoomStep(int count) { return count <= 150 ? 0.5f : 0.25f; }

}  // namespace Variants
