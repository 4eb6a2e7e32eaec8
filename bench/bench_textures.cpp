// The texture and overlay kernels on a 6000 x 4000 RGB48 image with all
// threads, at their operator defaults, beside a memcpy of the image. The
// texture slots hold synthetic pictures of the sizes the texture loader
// leaves in them (halved and reduced to 8 bits where the list says so).
#include "bench_support.h"

#include "MP_Textures.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace
{

using mp_bench::Controls;

// A patterned texture of w x h texels, 3 or 6 bytes per texel.
void Fill(int32_t slot, int32_t w, int32_t h, int32_t bytesPerPixel)
{
    // The pattern value is x * 7 + y * 13 + channel * 50, with x = (i / 3) mod w and y = (i / 3) /
    // w. For example, w = 500 and i = 1503 give texel 501, x = 1, y = 1, channel 0, and v = 20.
    MP_AllocTexture(uint32_t(slot), w, h, bytesPerPixel, 0);
    uint8_t* data = MP_GetTextureData(uint32_t(slot));
    const size_t n = size_t(w) * size_t(h) * 3;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t v = uint32_t((i / 3 % size_t(w)) * 7 + (i / 3 / size_t(w)) * 13 + (i % 3) * 50);
        // Three-byte textures keep the low 8 bits of v. Six-byte ones take 16-bit samples of v *
        // 257, so 8-bit values fill the 16-bit range: 255 becomes 65535.
        if (bytesPerPixel == 3)
            data[i] = uint8_t(v);
        else
            reinterpret_cast<uint16_t*>(data)[i] = uint16_t(v * 257);
    }
}

void LoadTextures()
{
    // The static flag makes the slots fill once per program, however many kernels are registered.
    static bool done = false;
    if (done)
        return;
    Fill(1, 500, 500, 3);
    Fill(2, 496, 496, 6);
    Fill(3, 512, 512, 6);
    Fill(4, 256, 256, 3);
    Fill(32, 576, 640, 6);
    for (int32_t s = 40; s <= 45; ++s)
        Fill(s, 128, 128, 6);
    Fill(61, 512, 512, 6);
    Fill(110, 256, 256, 6);
    Fill(140, 128, 128, 6);
    Fill(200, 256, 256, 3);
    Fill(25, 256, 256, 3);
    Fill(240, 160, 160, 3);
    Fill(280, 384, 384, 3);
    Fill(285, 384, 384, 3);
    Fill(300, 512, 512, 3);
    Fill(340, 1024, 1024, 3);
    Fill(360, 512, 384, 3);
    Fill(600, 700, 700, 3);
    Fill(630, 500, 500, 3);
    Fill(680, 512, 512, 3);
    Fill(720, 256, 256, 3);
    Fill(760, 600, 600, 3);
    done = true;
}

// Textures are filled first, then the named kernel runs on the shared ramp with channel step 0,
// with all threads and a fresh copy of the controls for every run.
void RunKernel(benchmark::State& state, const char* name, MP_Params controls)
{
    LoadTextures();
    mp_bench::RunKernelOn(state, mp_bench::Ramp(), name, controls);
}

// The memcpy floor the kernels are compared against, reported as ms/MP over the full image.
void BM_Memcpy(benchmark::State& state)
{
    mp_bench::MemcpyOf(state, mp_bench::Ramp());
    mp_bench::PerMegapixel(state);
}

// Writes columns 0 and 1 of the row. For a row below the Controls count, this replaces the value
// that Controls set in column 0.
MP_Params WithPosition(MP_Params p, int32_t row, float x, float y)
{
    p.p[row][0] = x;
    p.p[row][1] = y;
    return p;
}

// Takes the block by value and returns the copy, so it can nest with WithPosition; the colour goes
// in columns 2 to 4.
MP_Params WithColour(MP_Params p, int32_t row, float r, float g, float b)
{
    p.p[row][2] = r;
    p.p[row][3] = g;
    p.p[row][4] = b;
    return p;
}

}  // namespace

// Registers RunKernel under the label with the kernel name and controls. Each runs for at least
// one second of real time and is reported in milliseconds.
#define MP_TEXTURE_KERNEL(label, name, controls)                                                   \
    BENCHMARK_CAPTURE(RunKernel, label, name, controls)                                            \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->MinTime(1.0)                                                                             \
        ->UseRealTime()

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
// Two control rows, no curve, and a plain layer in row 2.
MP_TEXTURE_KERNEL(Flags, "MP_calcPixelFlags", Controls({0.0f, 0.25f}, -1, 2));
// The curve in row 0 overwrites that row's value. It sets points (0, 1), (0.2, 1) up to (1, 1), a
// flat line at 1. The colour goes in row 1, the layer in row 2.
MP_TEXTURE_KERNEL(SinCity, "MP_calcPixelSinCity", WithColour(Controls({0.0f, 0.0f}, 0, 2), 1, 0.43f, 0.2f, 0.2f));
MP_TEXTURE_KERNEL(StructureCloth, "MP_calcPixelStructureCloth", Controls({0.0f, 0.1f, 0.5f, 0.25f}, -1, 4));
MP_TEXTURE_KERNEL(StructureStone, "MP_calcPixelStructureStone",
                  WithPosition(Controls({0.0f, 0.25f, 0.5f, 0.25f, 0.5f}, -1, 6), 5, 0.5f, 0.5f));
MP_TEXTURE_KERNEL(StructureMetal, "MP_calcPixelStructureMetal",
                  WithPosition(Controls({0.0f, 0.1f, 0.5f, 0.25f}, -1, 5), 4, 0.75f, 0.25f));
MP_TEXTURE_KERNEL(Moon, "MP_calcPixelMoon",
                  WithPosition(Controls({0.2f, 0.5f, 0.8f, 0.25f, 0.2f}, -1, 6), 5, 0.5f, 0.2f));
MP_TEXTURE_KERNEL(GlasStruct, "MP_calcPixelGlasStruct", WithPosition(Controls({0.2f, 0.5f}, -1, 3), 2, 0.9f, 0.1f));
MP_TEXTURE_KERNEL(StructureDouble, "MP_calcPixelStructureDouble",
                  WithPosition(Controls({0.5f, 0.5f, 0.5f, 0.5f}, 5, 6), 4, 0.5f, 0.5f));
MP_TEXTURE_KERNEL(StructureFilmframe, "MP_calcPixelStructureFilmframe", Controls({0.0f, 0.7f}, -1, 2));
MP_TEXTURE_KERNEL(StructureProjection, "MP_calcPixelStructureProjection", Controls({0.0f, 0.498f, 0.7f, 1.0f}, -1, 4));
MP_TEXTURE_KERNEL(StructureVignette, "MP_calcPixelStructureVignette",
                  WithPosition(Controls({0.0f, 0.75f, 0.0f}, -1, 4), 3, 0.5f, 0.5f));
// Seven control rows, the curve in row 7, the layer in row 8.
MP_TEXTURE_KERNEL(StructureTone, "MP_calcPixelStructureTone", Controls({0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.2f, 0.2f}, 7, 8));
MP_TEXTURE_KERNEL(StructureDust, "MP_calcPixelStructureDust",
                  WithPosition(Controls({0.0f, 0.5f, 0.5f, 0.75f, 0.5f}, -1, 6), 5, 0.5f, 0.5f));
MP_TEXTURE_KERNEL(StructureLight, "MP_calcPixelStructureLight",
                  WithPosition(Controls({0.0f, 0.5f, 0.5f, 0.5f}, 5, 6), 4, 0.5f, 0.5f));
MP_TEXTURE_KERNEL(StructureGlow, "MP_calcPixelStructureGlow",
                  WithPosition(Controls({0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 7, 8), 6, 0.5f, 0.5f));
// The nesting puts the position in row 5, white in row 6 and the layer in row 7, with no curve.
MP_TEXTURE_KERNEL(StructureSpot, "MP_calcPixelStructureSpot",
                  WithColour(WithPosition(Controls({0.0f, 0.5f, 0.5f, 0.5f, 0.5f}, -1, 7), 5, 0.5f, 0.5f), 6, 1, 1, 1));
MP_TEXTURE_KERNEL(StructureFirework, "MP_calcPixelStructureFirework",
                  WithPosition(Controls({0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, -1, 8), 7, 0.5f, 0.5f));
// The same seven values serve both kernels, with the curve in row 7 and the layer in row 8.
MP_TEXTURE_KERNEL(LightBorder, "MP_calcPixelLightBorder", Controls({0.0f, 0.5f, 0.0f, 0.5f, 0.5f, 0.5f, 0.5f}, 7, 8));
MP_TEXTURE_KERNEL(FaultExposure, "MP_calcPixelFaultExposure", Controls({0.0f, 0.5f, 0.0f, 0.5f, 0.5f, 0.5f, 0.5f}, 7, 8));
MP_TEXTURE_KERNEL(Stars, "MP_calcPixelStars",
                  WithColour(WithPosition(Controls({0.15f, 0.35f, 0.5f}, -1, 5), 3, 0.5f, 0.5f), 4, 0.2f, 0.3f, 0.5f));
MP_TEXTURE_KERNEL(Reflection, "MP_calcPixelReflection", WithPosition(Controls({0.5f, 0.25f, 0.25f}, -1, 4), 3, 0.5f, 0.5f));
MP_TEXTURE_KERNEL(Ornament, "MP_calcPixelOrnament",
                  WithColour(Controls({0.5f, 0.4f, 0.35f, 0.75f, 0.5f, 0.5f, 0.5f}, -1, 8), 7, 1, 1, 1));
MP_TEXTURE_KERNEL(Rain, "MP_calcPixelRain", Controls({0.495f, 0.4f, 0.39f, 0.5f}, -1, 4));
MP_TEXTURE_KERNEL(Hatching, "MP_calcPixelHatching", Controls({0.495f, 0.7f, 0.28f, 0.5f}, -1, 4));
MP_TEXTURE_KERNEL(Snow, "MP_calcPixelSnow", Controls({0.495f, 0.495f, 0.75f}, -1, 3));
MP_TEXTURE_KERNEL(AirBubbles, "MP_calcPixelAirBubbles",
                  WithPosition(Controls({0.495f, 0.495f, 0.3f, 0.1f}, -1, 5), 4, 0.5f, 0.5f));
MP_TEXTURE_KERNEL(SoapBubbles, "MP_calcPixelSoapBubbles",
                  WithPosition(Controls({0.495f, 0.8f, 0.5f, 0.85f}, -1, 5), 4, 0.5f, 0.5f));

// Main is generated by the benchmark library, and no Qt application object is made here.
BENCHMARK_MAIN();
