// The HDR presets offered in the operator dock's combo: each picks an
// operator (by its row in the operator list) and five slider positions.
// Row 0 stands for no preset; combo item i shows row i + 1.
#pragma once

constexpr int kHDRPresetRows = 79;

struct SHDRPreset {
    const char* text;  // translation key; null for row 0
    int operatorRow;   // -1 for row 0
    float positions[5];
};

// Row 0..78; any other row gives row 0.
const SHDRPreset& hdrPreset(int row);
