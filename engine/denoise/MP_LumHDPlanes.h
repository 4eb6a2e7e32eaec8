// Shared pieces of the luminance non-local-means family: its job context,
// the float-plane builder (R, G, B, L records per pixel) and the two table
// workers that fill the function table with the similarity weight and the
// gradation table with a curve row.
#pragma once

#include "common/MP_SharedRows.h"

#include <cstdint>

#define MP_LUMHD_MAX_PATCH 5    // largest patch radius a band worker accepts
#define MP_LUMHD_MAX_SEARCH 40  // largest search radius a band worker accepts

// One float-plane record: the colour 0..1 and its luminance.
struct SLumHDPixel {
    float r, g, b, l;
};
static_assert(sizeof(SLumHDPixel) == 16, "float-plane records are 16 bytes");

// The planes of one run in one block of records: width x height records,
// then the luminance plane (the records' L once more, width x height floats
// side by side, so that the patch distances of neighbouring candidates load
// as one vector) and MP_LUMHD_LUMA_PAD floats of padding that a vector load
// at the plane's last pixel may read.
#define MP_LUMHD_LUMA_PAD 8

// Records the block of `pixels` pixels takes (UINT64_MAX when the count
// would not fit in a byte count).
uint64_t MP_LumHDBlockRecords(uint64_t pixels);

// The luminance plane of a block of `pixels` pixels.
inline float* MP_LumHDLumaPlane(SLumHDPixel* planes, uint64_t pixels)
{
    return reinterpret_cast<float*>(planes + pixels);
}

// Job context of the family. Besides the common head (width, height,
// source, destination, method, opacity, geometryRow, params) the workers
// read the fields below.
struct SLumHDJobContext : SPostJobContext {
    SLumHDPixel* planes = nullptr;  // width x height records
    float* luma = nullptr;          // the block's luminance plane (none: not written)
    int32_t patchRadius = 1;        // d: picks the band worker (Rows1/4: 1, Rows2/5: 2)
    int32_t searchRadius = 1;       // L
    float strength = 0.000001f;     // h
    float patchScale = 1.0f;        // a of the patch weights exp(-(kx² + ky²) / a²)
    int32_t curveRow = 2;
    int32_t layerRow = 3;
};

// Rows [begin, end) of the float planes (records, and the luminance plane
// where the context has one) from the RGB48 source (6 bytes per pixel) with
// the block's luminance weights.
void MP_calcPixelHDLumSharpen_Rows7(TaskFuncParams t);

// Table entries [begin, end): function table exp(-(i c)² / h²), c = 1/65535
// in single precision, and the gradation table from the context's curve row.
void MP_calcPixelDeNoiseLumHD_Lut(TaskFuncParams t);

// The same with curve row 2.
void MP_calcPixelHDLumSharpen_Lut(TaskFuncParams t);

// The same with curve row 7 (the detail-masked sharpen).
void MP_calcPixelMaskHDLumSharpen_Lut(TaskFuncParams t);
