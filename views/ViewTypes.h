// Small types shared by the image tools, the preview and the operator dock:
// the crop setting and result, the position picker's kinds and its value
// block of 128 points, and the program-wide pick mode.
#pragma once

#include "GUI/Helpers.h"
#include "engine/MP_Core.h"  // MP_MAX_GEOMETRYSETS

#include <QString>

class QLabel;

// The crop setting that the crop window edits and returns.
struct SCropData {
    bool bCropUsed;
    bool bTextBottom;
    bool bTextBackground;
    bool bCenterMark;
    bool bSpiralFlipX;
    bool bSpiralFlipY;
    bool bSpiralDivisions;
    float fAspectRatio;     // width / height, -1 free
    float fHelperFraction;  // 0.381966, 0.3333334 or -1
    int iHelperMode;        // 0 none, 1 two lines each way, 2 golden spiral
    int iTextSize;          // 0 small, 1 normal, 2 large
    QString strText;
    QString strFont;
    SRangedRect rFrame;  // fractions of the image, left/top then right/bottom

    SCropData();
    void Reset();
};

struct SCropResult {
    int iResult = 1;  // 0 accepted, 1 anything else
    SCropData data;
};

enum EPositionPickerKind {
    ePICKER_POSITION = 0,
    ePICKER_LINE = 1,
    ePICKER_THREEPOINTS = 2,
    ePICKER_SPLINE = 3,
    ePICKER_COLOR = 4,
    ePICKER_GEOMETRY = 5,
};

constexpr int PICKER_POINTS = 128;

// A picker's value: 128 points of (x, y), 1024 bytes, zero when new.
struct SPickerBlock {
    float v[2 * PICKER_POINTS] = {};

    float& x(int n) { return v[2 * n]; }
    float& y(int n) { return v[2 * n + 1]; }
    float x(int n) const { return v[2 * n]; }
    float y(int n) const { return v[2 * n + 1]; }
};
static_assert(sizeof(SPickerBlock) == 1024);

// A ranged rectangle whose ranges are its own bounds.
SRangedRectI rangedRect(const QRect& r);

// 4 while a colour pick runs, 0 during a position pick, -1 otherwise.
extern int g_iPickMode;
// The main preview's picture label, set by the preview; null before.
extern QLabel* g_pPreviewLabel;
