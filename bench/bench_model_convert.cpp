// Conversion of a loaded 24-megapixel bitmap (8-bit RGB and 16-bit RGB) into
// the working format, parallel form, against a memcpy of the output.
#include "bench_support.h"

#include "model/FreeImageConvert.h"

#include <FreeImage.h>

namespace {

FIBITMAP* filledBitmap(FREE_IMAGE_TYPE type, int bpp)
{
    FIBITMAP* bitmap = FreeImage_AllocateT(type, mp_bench::kW, mp_bench::kH, bpp);
    const unsigned pitch = FreeImage_GetPitch(bitmap);
    BYTE* bits = FreeImage_GetBits(bitmap);
    // The pattern covers pitch x kH bytes, which includes any row padding, and each value is
    // truncated to a byte.
    for (size_t i = 0; i < size_t(pitch) * mp_bench::kH; ++i)
        bits[i] = BYTE(i * 131 + (i >> 11));
    return bitmap;
}

void convert(benchmark::State& state, FREE_IMAGE_TYPE type, int bpp)
{
    mp_bench::SetUpOnce();
    // The bitmap is made outside the loop and freed after it, so only the conversion into the
    // three-channel uint16 buffer is timed.
    FIBITMAP* bitmap = filledBitmap(type, bpp);
    std::vector<uint16_t> out(size_t(mp_bench::kW) * mp_bench::kH * 3);
    for (auto _ : state) {
        own_FreeImage_ConvertToRGB16(bitmap, out.data(), true);
        benchmark::ClobberMemory();
    }
    FreeImage_Unload(bitmap);
}

void BM_ConvertRGB8(benchmark::State& state) { convert(state, FIT_BITMAP, 24); }
// This converts 48 bits per pixel of FIT_RGB16, compared with 24-bit FIT_BITMAP above.
void BM_ConvertRGB16(benchmark::State& state) { convert(state, FIT_RGB16, 48); }
void BM_MemcpyOutput(benchmark::State& state)
{
    // A static buffer the size of the converted output, filled with 1, so the copy moves the same
    // byte count as one conversion writes.
    static std::vector<uint16_t> output(size_t(mp_bench::kW) * mp_bench::kH * 3, 1);
    mp_bench::MemcpyOf(state, output);
}

}  // namespace

BENCHMARK(BM_MemcpyOutput)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConvertRGB8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConvertRGB16)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
