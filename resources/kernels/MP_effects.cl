/*
 * Mireval OpenCL program: artistic effect kernels.
 */

/* ------------------------------------------------------------------------
 * Colour-space conversion: out = B (A c) with the channels c on 0..1, A in
 * p[3][0..8] and B in p[4][0..8] (row by row), in floating point; written
 * as the truncation of the clamped result times 65535.
 * ------------------------------------------------------------------------ */
#ifndef CL_DISABLE_PixelColorSpaceConversion
/* The conversion's controls as the CPU kernel reads them
 * (MP_ReadColorSpaceConversionControls): every coefficient held to
 * -16384..16384, NaN to -16384. The CPU kernel then counts in units of
 * 1/1024; the device keeps the held value in floating point. */
struct ColorSpaceConversionControls {
    float toXyz[9];
    float fromXyz[9];
};

float MP_holdConversionCoefficient(float a)
{
    return fmin(fmax(a, -16384.0f), 16384.0f);
}

struct ColorSpaceConversionControls
MP_readColorSpaceConversionControls(STRUCTTYPE struct Params* params)
{
    struct ColorSpaceConversionControls k;
    for (int i = 0; i < 9; i++) {
        k.toXyz[i] = MP_holdConversionCoefficient(params->p[3][i]);
        k.fromXyz[i] = MP_holdConversionCoefficient(params->p[4][i]);
    }
    return k;
}

MP_KERNEL(ColorSpaceConversion)
{
    int x = get_global_id(0);
    int y = get_global_id(1);
    if (x >= (int)sizex || y >= (int)sizey)
        return;
    struct ColorSpaceConversionControls m = MP_readColorSpaceConversionControls(params);
    int i = mad24(y, (int)sizex, x) * 3;
    float3 c = (float3)(source[i], source[i + 1], source[i + 2]) / 65535.0f;
    float xyz[3];
    for (int k = 0; k < 3; k++)
        xyz[k] = m.toXyz[3 * k] * c.x + m.toXyz[3 * k + 1] * c.y + m.toXyz[3 * k + 2] * c.z;
    for (int k = 0; k < 3; k++) {
        float v = m.fromXyz[3 * k] * xyz[0] + m.fromXyz[3 * k + 1] * xyz[1] +
                  m.fromXyz[3 * k + 2] * xyz[2];
        dest[i + k] = (unsigned short)(clamp(v, 0.0f, 1.0f) * 65535.0f);
    }
}
#endif


/* ------------------------------------------------------------------------
 * Chromatic aberration correction: each pixel pulled towards its own
 * luminance by the bilateral-weighted colour difference of its
 * neighbourhood (Gaussian weight of the offset, luminance-similarity weight
 * 1 / (|dl| + 0.05)), strength p[1][0] x 20; layer row 2, geometry row 3.
 * ------------------------------------------------------------------------ */
#ifndef CL_DISABLE_PixelChromaticAberration
/* The correction's controls as the CPU kernel reads them
 * (MP_ReadChromaticAberrationControls): both as given; the radius they give
 * is held to 1..500 and the pull to 0..1 below. */
struct ChromaticAberrationControls {
    float radius;
    float strength;
};

struct ChromaticAberrationControls
MP_readChromaticAberrationControls(STRUCTTYPE struct Params* params)
{
    struct ChromaticAberrationControls k;
    k.radius = params->p[0][0];
    k.strength = params->p[1][0];
    return k;
}

int MP_lum14(__global const unsigned short* s, int4 wt)
{
    return (wt.x * (int)s[0] + wt.y * (int)s[1] + wt.z * (int)s[2]) >> 14;
}

MP_KERNEL(ChromaticAberration)
{
    int x = get_global_id(0);
    int y = get_global_id(1);
    int w = (int)sizex, h = (int)sizey;
    if (x >= w || y >= h)
        return;
    float op = MP_denoiseGeometryOpacity(x, y, w, h, 3, params);
    if (op <= 0.0f) {
        MP_copyPixel(x, y, w, source, dest);
        return;
    }
    struct ChromaticAberrationControls k = MP_readChromaticAberrationControls(params);
    float rf = k.radius * (float)MP_MAX_CA_KERNELSIZE * params->previewscalingfactor *
               params->unit_kernel_multiplier;
    int r = (int)clamp(rf, 1.0f, 500.0f);
    float gf = 65535.0f / (float)(r * r);
    int4 wt = (int4)((int)(params->lumr * 16384.0f), (int)(params->lumg * 16384.0f),
                     (int)(params->lumb * 16384.0f), 0);
    int pano = params->panoramamode;
    int i0 = mad24(y, w, x) * 3;
    int3 c0 = (int3)(source[i0], source[i0 + 1], source[i0 + 2]);
    int l0 = MP_lum14(source + i0, wt);
    float S = 0.0f, N = 0.0f;
    int y1 = max(-r, -y), y2 = min(r, h - 1 - y);
    for (int ky = y1; ky <= y2; ky++) {
        int l = clamp((int)params->lx[MP_MAX_KERNEL_HEIGHT + ky], 0, MP_MAX_KERNEL_HEIGHT);
        int x1 = -l, x2 = l;
        if (!pano) {
            x1 = max(x1, -x);
            x2 = min(x2, w - 1 - x);
        }
        for (int kx = x1; kx <= x2; kx++) {
            int xx = x + kx;
            if (pano)
                xx = (xx % w + w) % w;
            int j = mad24(y + ky, w, xx) * 3;
            int l1 = MP_lum14(source + j, wt);
            float g = exp(-(float)min(65535, (int)((float)(kx * kx + ky * ky) * gf)) / 65535.0f);
            float s = 1.0f / ((float)abs(l1 - l0) / 65535.0f + 0.05f);
            float gs = g * s;
            int3 c1 = (int3)(source[j], source[j + 1], source[j + 2]);
            uint3 d = abs(c0 - c1);
            S += gs * (float)(d.x + d.y + d.z);
            N += gs;
        }
    }
    float pull = clamp(((S * 0.3333f / 65535.0f) / N - 0.02f) * k.strength * 20.0f, 0.0f, 1.0f);
    float4 color0 = (float4)((float)c0.x, (float)c0.y, (float)c0.z, 0.0f) * MP_INV65535;
    float lum = (float)l0 / 65535.0f;
    float4 e = color0 * (1.0f - pull) + pull * lum;
    e = MP_denoiseFinalBlend(color0, e, op, 2, params);
    e.w = 0.0f;
    MP_storeUnit(x, y, w, dest, e);
}
#endif

/* ------------------------------------------------------------------------
 * Pencil drawing: grey pencil lines where the luminance differs from the
 * footprint (mean of |dl|^(e + 0.001)), line strength ((m - 0.4) 1.66666)^h,
 * mixed with the photograph by the mask curve; layer row 3, geometry row 4.
 * ------------------------------------------------------------------------ */
#ifndef CL_DISABLE_PixelPencilPaint
/* The pencil's controls as the CPU kernel reads them
 * (MP_ReadPencilPaintControls): both as given. */
struct PencilPaintControls {
    float strength;
    float hardness;
};

struct PencilPaintControls MP_readPencilPaintControls(STRUCTTYPE struct Params* params)
{
    struct PencilPaintControls k;
    k.strength = params->p[0][0];
    k.hardness = params->p[1][0];
    return k;
}

MP_KERNEL(PencilPaint)
{
    int x = get_global_id(0);
    int y = get_global_id(1);
    int w = (int)sizex, h = (int)sizey;
    if (x >= w || y >= h)
        return;
    float op = MP_denoiseGeometryOpacity(x, y, w, h, 4, params);
    if (op <= 0.0f) {
        MP_copyPixel(x, y, w, source, dest);
        return;
    }
    int r = (int)clamp(25.0f * params->previewscalingfactor * params->unit_kernel_multiplier, 2.0f,
                       500.0f);
    struct PencilPaintControls k = MP_readPencilPaintControls(params);
    float e = 1.0f - (k.strength * 0.16f + 0.74f) + 0.001f;
    float hard = (1.0f - k.hardness) * 0.5f + 0.4f;
    float4 lw = MP_lumWeights(params);
    float4 color0 = MP_loadUnit(x, y, w, source);
    float lum0 = MP_lumUnit(color0, lw);
    int pano = params->panoramamode;
    float sum = 0.0f;
    int n = 0;
    int y1 = max(-r, -y), y2 = min(r, h - 1 - y);
    for (int ky = y1; ky <= y2; ky++) {
        int l = clamp((int)params->lx[MP_MAX_KERNEL_HEIGHT + ky], 0, MP_MAX_KERNEL_HEIGHT);
        int x1 = -l, x2 = l;
        if (!pano) {
            x1 = max(x1, -x);
            x2 = min(x2, w - 1 - x);
        }
        for (int kx = x1; kx <= x2; kx++) {
            int xx = x + kx;
            if (pano)
                xx = (xx % w + w) % w;
            float lum = MP_lumUnit(MP_loadUnit(xx, y + ky, w, source), lw);
            sum += pow(fabs(lum - lum0), e);
            n++;
        }
    }
    float f = (sum / (float)max(n, 1) - 0.4f) * 1.66666f;
    float g = f < 0.0f ? 0.0f : pow(fmin(f, 1.0f), hard);
    float v = MP_cubicSplineFromCoefficients(lum0, params);
    float4 c = (1.0f - g) * v + color0 * (1.0f - v);
    c = MP_denoiseFinalBlend(color0, c, op, 3, params);
    c.w = 0.0f;
    MP_storeUnit(x, y, w, dest, c);
}
#endif
