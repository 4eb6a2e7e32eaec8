// The controls of the remaps laid out as N values, then a centre, then the
// layer and geometry rows: rows 0..N-1 hold a value each in column 0, row N
// the centre as shares of the width and height, row N + 1 the layer, row
// N + 2 the geometry sets. Every value is taken as stored.
//
//   N = 1  AddFrame (zoom), LensCorrection (strength)
//   N = 2  Horizon (arc minutes, zoom), Airbag (distortion, zoom)
//   N = 3  Rotate (angle, twist, zoom), Perspective (vertical, horizontal,
//          zoom), Twirl (size, twist, zoom), Magnet (strength, size, zoom)
#pragma once

#include "MP_Core.h"

template <int32_t N>
struct SCentredRemapControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kLayerRow = N + 1;
    static constexpr int32_t kGeometryRow = N + 2;
    float value[N];  // p[0..N-1][0], as stored
    float centreX;   // p[N][0], as stored (a share of the width)
    float centreY;   // p[N][1], as stored (a share of the height)
};

template <int32_t N>
SCentredRemapControls<N> MP_ReadCentredRemapControls(const MP_Params* params)
{
    SCentredRemapControls<N> c;
    for (int32_t i = 0; i < N; ++i)
        c.value[i] = params->p[i][0];
    c.centreX = params->p[N][0];
    c.centreY = params->p[N][1];
    return c;
}

using SAddFrameControls = SCentredRemapControls<1>;
using SLensCorrectionControls = SCentredRemapControls<1>;
using SHorizonControls = SCentredRemapControls<2>;
using SAirbagControls = SCentredRemapControls<2>;
using SRotateControls = SCentredRemapControls<3>;
using SPerspectiveControls = SCentredRemapControls<3>;
using STwirlControls = SCentredRemapControls<3>;
using SMagnetControls = SCentredRemapControls<3>;
