// A resize handle of a geometry set: its edge mask (1 left, 2 top, 4 right,
// 8 bottom), state and position in label pixels.
#pragma once

struct SGeometryHandle {
    int mask = 0;
    bool visible = false;
    bool hovered = false;
    bool dragging = false;
    int x = 0;
    int y = 0;
    int dx = 0;  // mouse minus handle position at the press
    int dy = 0;

    void reset()
    {
        const int m = mask;
        *this = SGeometryHandle();
        mask = m;
    }
};

constexpr int GEOMETRY_HANDLES = 8;
// In order: top left, top right, bottom right, bottom left, left, top, right,
// bottom.
constexpr int GEOMETRY_HANDLE_MASKS[GEOMETRY_HANDLES] = {3, 6, 12, 9, 1, 2, 4, 8};
