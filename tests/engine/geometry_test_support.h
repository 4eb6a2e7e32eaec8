// Helpers of the geometry and lens kernel tests: each kernel's controls at
// their catalogue defaults, its layer and geometry rows, whether it
// allocates, and a change of one control that moves the
// picture.
#pragma once

#include "colour_test_support.h"

#include "MP_Textures.h"

#include <cmath>
#include <cstdlib>

#include <functional>
#include <memory>
#include <vector>

namespace geometry_kernels {

using namespace colour_kernels;

// Helpers for the geometry and lens kernel tests. A table of cases gives each kernel's name, its
// layer and geometry rows, whether it keeps scratch memory of its own, and two setters: one for
// the catalogue defaults and one for a change that should move the picture. Position, Colour, Line
// and Sliders write fixed columns of a block row and are what those setters are built from. The
// GeometryKernel fixture installs fog tiles and disc shapes in fixed texture slots around each
// test. Defaults turns a case into a full block, and Colourful supplies a test image with no black
// pixel.
struct KernelCase {
    const char* name;
    int32_t layerRow, geometryRow;
    bool allocates;                            // scratch buffer or buffers of its own
    std::function<void(MP_Params&)> defaults;  // catalogue defaults
    std::function<void(MP_Params&)> change;    // a setting that changes the picture
};

// Writes x into column 0 and y into column 1 of `row`; both default to 0.5.
inline void Position(MP_Params& p, int32_t row, float x = 0.5f, float y = 0.5f)
{
    p.p[row][0] = x;
    p.p[row][1] = y;
}

// Writes the colour into columns 2..4 and leaves columns 0 and 1 as they were.
inline void Colour(MP_Params& p, int32_t row, float r, float g, float b)
{
    p.p[row][2] = r;
    p.p[row][3] = g;
    p.p[row][4] = b;
}

// Writes the endpoints into columns 0..3 of `row`, so on a row that also holds a Position it would
// replace x and y.
inline void Line(MP_Params& p, int32_t row, float x1, float y1, float x2, float y2)
{
    p.p[row][0] = x1;
    p.p[row][1] = y1;
    p.p[row][2] = x2;
    p.p[row][3] = y2;
}

// Puts the values into column 0 of rows 0, 1, 2, … in order; later rows keep what they held. For
// example, {.4f, .05f} sets p[0][0] = 0.4 and p[1][0] = 0.05.
inline void Sliders(MP_Params& p, std::initializer_list<float> values)
{
    int32_t r = 0;
    for (float v : values)
        p.p[r++][0] = v;
}

// A seamless 32 x 32 fog tile (8-bit RGB, the green channel a wave of
// 28..228) in slot `slot`.
inline void InstallFogTile(uint32_t slot)
{
    const int32_t n = 32;
    auto* data = static_cast<uint8_t*>(std::malloc(size_t(n) * n * 3));
    for (int32_t y = 0; y < n; ++y)
        for (int32_t x = 0; x < n; ++x) {
            // The period is n in both axes, so column 32 would equal column 0 and the tile repeats
            // without a seam. The wave ranges from 28 to 228: at x = 8, y = 0, sin and cos are
            // both 1, giving 228; at x = 24 the sine is -1, giving 28. This always fits a byte,
            // and the cast truncates.
            const double v =
                128.0 + 100.0 * std::sin(2.0 * M_PI * x / n) * std::cos(2.0 * M_PI * y / n);
            uint8_t* q = data + (size_t(y) * n + x) * 3;
            // Only green carries the wave; red and blue are zero.
            q[0] = q[2] = 0;
            q[1] = uint8_t(v);
        }
    // The slot is freed before it is set, so SetUp may refill a slot that held a texture before.
    MP_FreeTexture(slot);
    // The last argument is 3, the same bytes per pixel the buffer was sized with; the disc shape
    // below passes 6 for its 16-bit RGB.
    MP_SetTexture(slot, n, n, data, 3);
}

// A bokeh shape in slot `slot`: RGB48 of n x n, green 65535 inside a disc
// of radius `radius` about the centre (0 for an empty mask), 0 outside.
inline void InstallDiscShape(uint32_t slot, int32_t n = 16, float radius = 7.0f)
{
    auto* data = static_cast<uint16_t*>(std::malloc(size_t(n) * n * 6));
    for (int32_t y = 0; y < n; ++y)
        for (int32_t x = 0; x < n; ++x) {
            // Distances are measured from pixel centres, so the disc is symmetric. With n = 16, x
            // = 0 gives dx = -7.5 and x = 15 gives 7.5. At radius 7, pixel (1, 8) has 6.5² + 0.5²
            // = 42.5 ≤ 49 and is inside, while (0, 8) has 56.5 and is outside. Every pixel has dx²
            // + dy² ≥ 0.5, so radius 0 gives an empty mask.
            const float dx = float(x) + 0.5f - n * 0.5f, dy = float(y) + 0.5f - n * 0.5f;
            uint16_t* q = data + (size_t(y) * n + x) * 3;
            q[0] = q[2] = 0;
            // Only green marks the shape: 65535 inside the disc, 0 elsewhere.
            q[1] = dx * dx + dy * dy <= radius * radius ? 65535 : 0;
        }
    MP_FreeTexture(slot);
    // The 16-bit buffer is passed as bytes, with 6 bytes per pixel.
    MP_SetTexture(slot, n, n, reinterpret_cast<uint8_t*>(data), 6);
}

// The slots, in order: 520..527 (8), 68..99 (32) and 660..677 (18). SetUp and TearDown both walk
// this same list.
inline std::vector<uint32_t> TestTextureSlots()
{
    std::vector<uint32_t> v;
    for (uint32_t s = 520; s <= 527; ++s)
        v.push_back(s);
    for (uint32_t s = 68; s <= 99; ++s)
        v.push_back(s);
    for (uint32_t s = 660; s <= 677; ++s)
        v.push_back(s);
    return v;
}

// The colour kernels' fixture with the test textures the geometry kernels
// read: fog tiles in slots 520..527, disc shapes in 68..99 and 660..677.
class GeometryKernel : public ColourKernel {
protected:
    // The base SetUp runs first, building the engine tables and setting one thread, before any
    // texture is installed.
    void SetUp() override
    {
        ColourKernel::SetUp();
        for (uint32_t s : TestTextureSlots()) {
            // The range 520..527 gets fog tiles; every other slot in the list gets the default 16
            // x 16 disc of radius 7.
            if (s >= 520 && s <= 527)
                InstallFogTile(s);
            else
                InstallDiscShape(s);
        }
    }
    // Textures are freed before the base TearDown, which resets the thread count, mirroring the
    // order of SetUp.
    void TearDown() override
    {
        for (uint32_t s : TestTextureSlots())
            MP_FreeTexture(s);
        ColourKernel::TearDown();
    }
};

inline const std::vector<KernelCase>& Kernels()
{
    // Built once on the first call and shared by every test. In each entry, the geometry row is
    // the layer row plus one, and the rows written by the defaults lie below the layer row.
    static const std::vector<KernelCase> cases = {
        {"MP_calcPixelHueShift", 6, 7, false,
         [](MP_Params& p) {
             Sliders(p, {.5f, .5f, .5f, .5f, .5f, .5f});
         },
         [](MP_Params& p) {
             Sliders(p, {.8f, .6f, .3f, .5f, .7f, .2f});
         }},
        {"MP_calcPixelHueExpose", 6, 7, false,
         [](MP_Params& p) {
             Sliders(p, {.5f, .5f, .5f, .5f, .5f, .5f});
         },
         [](MP_Params& p) {
             Sliders(p, {.8f, .6f, .3f, .5f, .7f, .2f});
         }},
        {"MP_calcPixelBorder", 3, 4, false,
         [](MP_Params& p) {
             Sliders(p, {.4f, .05f});
             Colour(p, 2, 1, 1, 1);
         },
         [](MP_Params& p) {
             Sliders(p, {.6f, .2f});
         }},
        {"MP_calcPixelVignette", 5, 6, false,
         [](MP_Params& p) {
             // Vignette uses sliders in rows 0..2, a position in row 3 and a colour in row 4, just
             // below its layer row 5.
             Sliders(p, {.525f, 0.0f, 1.0f});
             Position(p, 3);
             Colour(p, 4, 1, 1, 1);
         },
         [](MP_Params& p) {
             p.p[0][0] = 0.2f;
             Colour(p, 4, 1, 0.5f, 0.2f);
         }},
        {"MP_calcPixelCenterLight", 4, 5, false,
         [](MP_Params& p) {
             Sliders(p, {.6f, .4f, .5f});
             Position(p, 3);
         },
         [](MP_Params& p) {
             Sliders(p, {.9f, .1f});
         }},
        {"MP_calcPixelLensCorrection", 2, 3, true,
         [](MP_Params& p) {
             Sliders(p, {.5f});
             Position(p, 1);
         },
         [](MP_Params& p) { p.p[0][0] = 0.8f; }},
        {"MP_calcPixelChromaticMove", 5, 6, true,
         [](MP_Params& p) {
             Sliders(p, {.3f, 1.0f, 0.0f, 0.0f});
             Position(p, 4);
         },
         [](MP_Params& p) { p.p[0][0] = 0.9f; }},
        {"MP_calcPixelWhitebalance", 1, 2, false, [](MP_Params& p) { Colour(p, 0, 1, 1, 1); },
         [](MP_Params& p) { Colour(p, 0, 0.5f, 1, 0.8f); }},
        {"MP_calcPixelTiltColor", 4, 5, false,
         [](MP_Params& p) {
             Sliders(p, {.5f, .5f});
             Line(p, 2, 0.1f, 0.4f, 0.9f, 0.6f);
             Colour(p, 3, 0.9f, 0.8f, 0.45f);
         },
         [](MP_Params& p) { p.p[0][0] = 1.0f; }},
        {"MP_calcPixelTiltGamma", 3, 4, false,
         [](MP_Params& p) {
             Sliders(p, {.25f, .5f});
             Line(p, 2, 0.1f, 1.0f, 0.9f, 1.0f);
         },
         [](MP_Params& p) { Line(p, 2, 0.1f, 0.3f, 0.9f, 0.6f); }},
        {"MP_calcPixelpercentbwpoint", 3, 4, false,
         [](MP_Params& p) {
             Sliders(p, {0.0f, .5f, 1.0f});
         },
         [](MP_Params& p) {
             Sliders(p, {.8f, .3f});
         }},
        {"MP_calcPixelBleachBypass", 3, 4, false,
         [](MP_Params& p) {
             Sliders(p, {.25f, .5f});
             SetCurve(p, 2, 1.0f);
         },
         [](MP_Params& p) {
             Sliders(p, {.8f, .7f});
         }},
        {"MP_calcPixelRotate", 4, 5, true,
         [](MP_Params& p) {
             Sliders(p, {.5f, .5f, 0.0f});
             Position(p, 3);
         },
         [](MP_Params& p) {
             Sliders(p, {.4f, .45f});
         }},
        {"MP_calcPixelChromaticZoom", 5, 6, true,
         [](MP_Params& p) {
             Sliders(p, {.5f, .5f, .5f, 0.0f});
             Position(p, 4);
         },
         [](MP_Params& p) {
             Sliders(p, {.2f, .9f, 1.0f});
         }},
        {"MP_calcPixelWaveDistort", 6, 7, true,
         [](MP_Params& p) {
             // WaveDistort's change moves anim_count instead of a control.
             Sliders(p, {.3f, .3f, .3f, .3f, 0.0f});
             SetCurve(p, 5, 1.0f);
         },
         [](MP_Params& p) { p.anim_count = 3.0f; }},
        {"MP_calcPixelAirbag", 3, 4, true,
         [](MP_Params& p) {
             Sliders(p, {.25f, 0.0f});
             Position(p, 2);
         },
         [](MP_Params& p) {
             Sliders(p, {.9f, .3f});
         }},
        {"MP_calcPixelAddFrame", 2, 3, true,
         [](MP_Params& p) {
             Sliders(p, {.9f});
             Position(p, 1);
         },
         [](MP_Params& p) { Position(p, 1, 0.3f, 0.6f); }},
        {"MP_calcPixelTrapez", 4, 5, true,
         [](MP_Params& p) {
             Sliders(p, {.5f, .5f, .5f, .5f});
         },
         [](MP_Params& p) {
             Sliders(p, {.2f, .7f, .6f, .3f});
         }},
        {"MP_calcPixelPerspective", 4, 5, true,
         [](MP_Params& p) {
             Sliders(p, {.5f, .5f, 0.0f});
             Position(p, 3);
         },
         [](MP_Params& p) {
             Sliders(p, {.2f, .8f, .1f});
         }},
        {"MP_calcPixelHorizon", 3, 4, true,
         [](MP_Params& p) {
             Sliders(p, {.5f, 0.0f});
             Position(p, 2);
         },
         [](MP_Params& p) { p.p[0][0] = 0.9f; }},
        {"MP_calcPixelHorMirror", 2, 3, true,
         [](MP_Params& p) {
             Sliders(p, {0.0f});
             Position(p, 1);
         },
         [](MP_Params& p) { Sliders(p, {0.8f}); }},
        {"MP_calcPixelVerMirror", 2, 3, true,
         [](MP_Params& p) {
             Sliders(p, {1.0f});
             Position(p, 1);
         },
         [](MP_Params& p) { Sliders(p, {0.3f}); }},
        {"MP_calcPixelTwirl", 4, 5, true,
         [](MP_Params& p) {
             Sliders(p, {.5f, .55f, 0.0f});
             Position(p, 3);
         },
         [](MP_Params& p) {
             Sliders(p, {.8f, .1f});
         }},
        {"MP_calcPixelMagnet", 4, 5, true,
         [](MP_Params& p) {
             Sliders(p, {.25f, .5f, 0.0f});
             Position(p, 3);
         },
         [](MP_Params& p) {
             Sliders(p, {1.0f, .9f});
         }},
        {"MP_calcPixelFocus", 3, 4, true,
         [](MP_Params& p) {
             Sliders(p, {.75f, .5f});
             Position(p, 2);
         },
         [](MP_Params& p) {
             Sliders(p, {.75f, .1f});
         }},
        {"MP_calcPixelTiltShift", 4, 5, true,
         [](MP_Params& p) {
             Sliders(p, {.35f, .5f, .5f});
             Line(p, 3, 0.1f, 0.4f, 0.9f, 0.6f);
         },
         [](MP_Params& p) {
             Sliders(p, {.35f, .2f, .8f});
         }},
        {"MP_calcPixelWarp", 4, 5, true,
         [](MP_Params& p) {
             Sliders(p, {.5f, .8f});
             Position(p, 2);
             SetCurve(p, 3, 1.0f);
         },
         [](MP_Params& p) {
             Sliders(p, {.9f, .3f});
         }},
        {"MP_calcPixelDirBlur", 3, 4, true,
         [](MP_Params& p) {
             Sliders(p, {.8f});
             Line(p, 1, 0.4f, 0.55f, 0.6f, 0.45f);
             SetCurve(p, 2, 1.0f);
         },
         [](MP_Params& p) { Sliders(p, {.3f}); }},
        {"MP_calcPixelDirSharpen", 3, 4, true,
         [](MP_Params& p) {
             Sliders(p, {.5f});
             Line(p, 1, 0.4f, 0.55f, 0.6f, 0.45f);
             SetCurve(p, 2, 1.0f);
         },
         [](MP_Params& p) { Sliders(p, {.9f}); }},
        {"MP_calcPixelRadialBlur", 2, 3, true,
         [](MP_Params& p) {
             Sliders(p, {.3f, .55f});
         },
         [](MP_Params& p) {
             Sliders(p, {.8f, .1f});
         }},
        {"MP_calcPixelDissolve", 3, 4, true,
         [](MP_Params& p) {
             Sliders(p, {.505f, .5f, .25f});
         },
         [](MP_Params& p) {
             Sliders(p, {.1f, .3f, .5f});
         }},
        {"MP_calcPixelPointilize", 2, 3, true,
         [](MP_Params& p) {
             Sliders(p, {.505f, 0.0f});
         },
         [](MP_Params& p) {
             Sliders(p, {.1f, .4f});
         }},
        {"MP_calcPixelTiltFog", 6, 7, false,
         [](MP_Params& p) {
             Sliders(p, {0.0f, .5f, .8f, .5f});
             Line(p, 4, 0.1f, 0.85f, 0.9f, 0.85f);
             Colour(p, 5, 0.9f, 0.9f, 0.9f);
         },
         [](MP_Params& p) {
             Sliders(p, {0.3f, .2f, 1.0f, .2f});
         }},
        {"MP_calcPixelFlash", 8, 9, true,
         [](MP_Params& p) {
             Sliders(p, {.25f, .75f, .2f, .5f, .5f, 0.0f});
             Line(p, 6, 0.5f, 0.1f, 0.5f, 0.8f);
             Colour(p, 7, 0.31f, 0.31f, 0.35f);
         },
         [](MP_Params& p) {
             Sliders(p, {.4f, .9f, .6f, .3f, .8f, .002f});
         }},
        {"MP_calcPixelBokehBlur", 6, 7, true,
         [](MP_Params& p) {
             Sliders(p, {0.0f, .5f, .5f, .25f, .5f, .5f});
         },
         [](MP_Params& p) {
             Sliders(p, {0.0f, .9f, .3f, .6f, .2f, .9f});
         }},
        {"MP_calcPixelBokehLight", 6, 7, true,
         [](MP_Params& p) {
             Sliders(p, {0.0f, .5f, .5f, .625f, .5f, .5f});
         },
         [](MP_Params& p) {
             Sliders(p, {0.0f, .9f, .3f, .8f, .2f, .9f});
         }},
    };
    return cases;
}

// A linear search by exact name. An unknown name throws runtime_error carrying that name, so a
// misspelt kernel fails the test.
inline const KernelCase& Kernel(const char* name)
{
    for (const KernelCase& k : Kernels())
        if (std::string(k.name) == name)
            return k;
    throw std::runtime_error(name);
}

// A block at the kernel's catalogue defaults: Rec. 601 weights, plain layer
// at 100 %, no geometry sets.
inline std::unique_ptr<MP_Params> Defaults(const KernelCase& k)
{
    // The curve row is given as -1; entries that need a curve set it through SetCurve in their
    // defaults.
    auto p = Block(-1, k.layerRow);
    // The defaults run after Block, so any cell both of them write ends up holding the default.
    k.defaults(*p);
    return p;
}

// Unknown names throw, as in Kernel.
inline std::unique_ptr<MP_Params> Defaults(const char* name) { return Defaults(Kernel(name)); }

// A colourful image that is never black: a gradient in each channel with
// seeded noise on top.
inline Image Colourful(int32_t w, int32_t h)
{
    Image img = Noise(w, h, 4000);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            uint16_t* p = At(img, w, x, y);
            // Green becomes 2000 + (g + 900 y) mod 60000, which lies in 2000..61999; for example,
            // g = 500 at y = 3 gives 5200.
            p[1] = uint16_t(2000 + (int32_t(p[1]) + 900 * y) % 60000);
            // Blue becomes 65000 - (b + 1300 x) mod 60000, which lies in 5001..65000.
            p[2] = uint16_t(65000 - (int32_t(p[2]) + 1300 * x) % 60000);
            // Red is raised to at least 100, so every channel of every pixel is non-zero and the
            // image is never black.
            p[0] = uint16_t(p[0] < 100 ? 100 : p[0]);
        }
    return img;
}

}  // namespace geometry_kernels
