/*
 * Keeps the two luminance thresholds ordered and apart whenever one is set, and restores both
 * defaults with the mouse state cleared.
 */
#include "LuminanceMarker.h"

void SLuminanceMarkers::set(int i, float v)
{
    v = clampFloat(v, 0.0f, 1.0f);
    marker[i].position.setValue(v);
    if (i == 0)
        marker[1].position.setValue(clampFloat(value(1), v + kGap, 1.0f));
    else
        marker[0].position.setValue(clampFloat(value(0), 0.0f, v - kGap));
}

void SLuminanceMarkers::reset()
{
    for (int i = 0; i < 2; ++i) {
        marker[i].clearMouse();
        marker[i].position.setValue(kDefault[i]);
    }
}
