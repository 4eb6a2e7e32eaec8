// Photo styles' controls, read once per run. Every style has its strength
// in row 0 and its other sliders in the rows after it, column 0; some read
// a position or a colour from row 3 as well. The layout is shared; each
// style names its own layer and geometry rows.
#pragma once

#include "MP_Core.h"

struct SPhotoStyleControls {
    float slider[6];  // p[0][0] .. p[5][0] (slider[0] the strength), not held
    float row3[5];    // p[3][0] .. p[3][4]: position (0, 1) or colour (2..4), not held
};
SPhotoStyleControls MP_ReadPhotoStyleControls(const MP_Params* params);

template <int32_t LayerRow, int32_t GeometryRow>
struct SPhotoStyleRows : SPhotoStyleControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kLayerRow = LayerRow;
    static constexpr int32_t kGeometryRow = GeometryRow;
};

using SStyleButtercreamControls = SPhotoStyleRows<4, 5>;
using SStyleHolgaControls = SPhotoStyleRows<4, 5>;
using SStyleOrtonControls = SPhotoStyleRows<3, 4>;
using SStyleLomoControls = SPhotoStyleRows<4, 5>;
using SStyleDraganControls = SPhotoStyleRows<4, 5>;
using SStyleLithPrintControls = SPhotoStyleRows<4, 5>;
using SStyleInfraredControls = SPhotoStyleRows<3, 4>;
using SStyleHighKeyControls = SPhotoStyleRows<5, 6>;
using SStyleLowKeyControls = SPhotoStyleRows<4, 5>;
using SStyleCrossControls = SPhotoStyleRows<6, 7>;
using SStyleIndianSummerControls = SPhotoStyleRows<5, 6>;
