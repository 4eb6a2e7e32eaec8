/*
 * Holds the built-in curves of both families as fixed tables and turns a 1-based preset index into
 * a picker block. It also lists each family's combo keys and finds which preset a block is close
 * to. Matching rebuilds each preset through splinePreset and compares every value of the block, so
 * a block matches only if its points beyond the sixth are near zero too.
 */
#include "SplinePresets.h"

#include <cmath>

namespace {

// Six (x, y) points of one preset, in the order they go into the block.
struct SCurve {
    float p[6][2];
};

// Rows are families and columns are the preset index minus one; every curve starts at x 0 and ends
// at x 1.
const SCurve g_presets[SPLINE_FAMILIES][SPLINE_PRESETS] = {
    {
        {{{0, 0}, {0.2f, 0.2f}, {0.4f, 0.4f}, {0.6f, 0.6f}, {0.8f, 0.8f}, {1, 1}}},
        {{{0, 0}, {0.2f, 0.27f}, {0.4f, 0.52f}, {0.6f, 0.74f}, {0.8f, 0.9f}, {1, 1}}},
        {{{0, 0}, {0.2f, 0.08f}, {0.4f, 0.2f}, {0.6f, 0.39f}, {0.8f, 0.7f}, {1, 1}}},
        {{{0, 0}, {0.2f, 0.26f}, {0.4f, 0.45f}, {0.6f, 0.55f}, {0.8f, 0.75f}, {1, 1}}},
        {{{0, 0}, {0.2f, 0.1f}, {0.4f, 0.35f}, {0.6f, 0.65f}, {0.8f, 0.9f}, {1, 1}}},
        {{{0, 0}, {0.2f, 0.4f}, {0.4f, 0.49f}, {0.6f, 0.51f}, {0.8f, 0.6f}, {1, 1}}},
        {{{0, 0.2f}, {0.2f, 0}, {0.4f, 0.3f}, {0.6f, 0.7f}, {0.8f, 1}, {1, 0.8f}}},
        {{{0, 0}, {0.2f, 0.2f}, {0.4f, 0.4f}, {0.6f, 0.65f}, {0.8f, 0.88f}, {1, 1}}},
        {{{0, 0}, {0.2f, 0.12f}, {0.4f, 0.35f}, {0.6f, 0.6f}, {0.8f, 0.8f}, {1, 1}}},
        {{{0, 0}, {0.2f, 0.16f}, {0.27f, 0.33f}, {0.73f, 0.67f}, {0.8f, 0.84f}, {1, 1}}},
        {{{0, 1}, {0.2f, 0.8f}, {0.4f, 0.6f}, {0.6f, 0.4f}, {0.8f, 0.2f}, {1, 0}}},
    },
    {
        {{{0, 1}, {0.2f, 1}, {0.4f, 1}, {0.6f, 1}, {0.8f, 1}, {1, 1}}},
        {{{0, 0}, {0.2f, 0.02f}, {0.4f, 0.04f}, {0.6f, 0.2f}, {0.8f, 0.8f}, {1, 1}}},
        {{{0, 0}, {0.2f, 0.15f}, {0.4f, 0.85f}, {0.6f, 0.85f}, {0.8f, 0.15f}, {1, 0}}},
        {{{0, 1}, {0.2f, 0.8f}, {0.4f, 0.2f}, {0.6f, 0.04f}, {0.8f, 0.02f}, {1, 0}}},
        {{{0, 1}, {0.15f, 0.8f}, {0.3f, 0.3f}, {0.7f, 0.3f}, {0.85f, 0.8f}, {1, 1}}},
        {{{0, 0}, {0.2f, 0.1f}, {0.4f, 0.35f}, {0.6f, 0.65f}, {0.8f, 0.9f}, {1, 1}}},
        {{{0, 1}, {0.2f, 0.9f}, {0.4f, 0.65f}, {0.6f, 0.35f}, {0.8f, 0.1f}, {1, 0}}},
        {{{0, 1}, {0.2f, 1}, {0.4f, 1}, {0.6f, 1}, {0.8f, 0.8f}, {1, 0}}},
        {{{0, 0}, {0.2f, 0.8f}, {0.4f, 1}, {0.6f, 1}, {0.8f, 1}, {1, 1}}},
        {{{0, 0}, {0.2f, 0.8f}, {0.4f, 1}, {0.6f, 1}, {0.8f, 0.8f}, {1, 0}}},
        {{{0, 0.5f}, {0.2f, 0.9f}, {0.4f, 1}, {0.6f, 1}, {0.8f, 0.9f}, {1, 0.5f}}},
    },
};

// Each family has one more entry than it has presets: column 0 is the free curve, so a key's
// column equals its preset index. QT_TRANSLATE_NOOP only marks the text for translation in the
// HDRPositionPicker context, so these strings stay untranslated here.
const char* const g_keys[SPLINE_FAMILIES][SPLINE_PRESETS + 1] = {
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation custom"),
     QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation linear"),
     QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation over exposed"),
     QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation under exposed"),
     QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation compress"),
     QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation expand"),
     QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation compress intense"),
     QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation overexpand"),
     QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation bright light"),
     QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation deep shadow"),
     QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation Artwork"),
     QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation inverted")},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect custom"),
     QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect flat"),
     QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect lights"),
     QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect midtones"),
     QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect shadows"),
     QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect extremes"),
     QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect constant low"),
     QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect cut extremes"),
     QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect protect light"),
     QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect protect shadow"),
     QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect protect light&shadow"),
     QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect centered")},
};

// Decimals 0.05 apart differ by slightly more than 0.05f once stored as
// floats; the slack keeps such a curve matched.
constexpr float kFloatSlack = 1e-6f;

bool validFamily(int family) { return family >= 0 && family < SPLINE_FAMILIES; }

}  // namespace

SPickerBlock splinePreset(int family, int index)
{
    SPickerBlock block;
    // A request out of range returns the all-zero block as it was built.
    if (!validFamily(family) || index < 1 || index > SPLINE_PRESETS)
        return block;
    // Index 1 is column 0 of the table.
    const SCurve& c = g_presets[family][index - 1];
    for (int k = 0; k < 6; ++k) {
        block.x(k) = c.p[k][0];
        block.y(k) = c.p[k][1];
    }
    return block;
}

QStringList splinePresetKeys(int family)
{
    QStringList keys;
    // An invalid family gives an empty list rather than 12 keys.
    if (validFamily(family))
        for (const char* key : g_keys[family])
            keys << QString::fromUtf8(key);
    return keys;
}

int matchSplinePreset(int family, const SPickerBlock& block)
{
    if (!validFamily(family))
        return 0;
    // Presets are tried in index order and the first one within tolerance wins. This matters where
    // presets lie close together: in the gradation family, linear and index 8 differ by only 0.05
    // and 0.08 at two points, so a block between them returns 1.
    for (int index = 1; index <= SPLINE_PRESETS; ++index) {
        const SPickerBlock preset = splinePreset(family, index);
        bool near = true;
        // All 256 floats are compared, x and y alike; for example, a block with y1 at 0.26 differs
        // from linear's 0.2 by 0.06, which rules that preset out.
        for (int k = 0; k < 2 * PICKER_POINTS && near; ++k)
            near = std::fabs(preset.v[k] - block.v[k]) <= SPLINE_MATCH_TOLERANCE + kFloatSlack;
        if (near)
            return index;
    }
    return 0;
}
