// The two thresholds of the compare dock's luminance bar: positions 0 to 1
// that stay at least 0.05 apart, with the hover and drag state of the mouse.
#pragma once

#include "GUI/Helpers.h"

struct SLuminanceMarker {
    SRangedValue position;
    bool hover = false;
    bool dragging = false;
    int grabOffset = 0;

    void clearMouse()
    {
        hover = false;
        dragging = false;
        grabOffset = 0;
    }
};

struct SLuminanceMarkers {
    static constexpr float kGap = 0.05f;
    static constexpr float kDefault[2] = {1.0f / 22.0f, 21.0f / 22.0f};

    SLuminanceMarker marker[2];

    SLuminanceMarkers() { reset(); }
    // Sets marker i to v (clamped to 0..1) and pushes the other one away.
    void set(int i, float v);
    void reset();
    float value(int i) const { return marker[i].position.value; }
};
