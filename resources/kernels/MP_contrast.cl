/*
 * Mireval OpenCL program: smoothing and chroma balance kernels of the
 * contrast family. The edge-preserving smoothing uses the bilateral
 * footprint of MP_denoise.cl.
 */

/* A slider value held to 0..1, NaN 0, as the CPU kernels read it. */
float MP_unitControl(float v)
{
    return v > 0.0f ? fmin(v, 1.0f) : 0.0f;
}

#ifndef CL_DISABLE_PixelImageSmooth
/* Edge-preserving smoothing: the bilateral mean of the footprint (range
 * weight 1 / (|d| + 0.05)) mixed in by 1 - t, t the weighted mean of |d|^e
 * (e from the sharpness row 1): near 0 where the footprint is flat, near 1
 * at edges. The mask curve (row 2, from the block's spline coefficients)
 * limits the effect by luminance; layer row 3, geometry row 4. */
MP_KERNEL(ImageSmooth)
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
    float4 color0 = MP_loadUnit(x, y, w, source);
    float lum0 = MP_lumUnit(color0, MP_lumWeights(params));
    float e = (MP_unitControl(params->p[1][0]) * 0.999f + 0.001f) * 2.0f;
    int2 kn = MP_bilateralSizeStep(MP_readBilateralControls(params).radius,
                                   (float)MP_MAX_BL_KERNELSIZE, false, params);
    struct BilateralSums s = MP_bilateralSums(x, y, w, h, source, kn.x, kn.y, lum0,
                                              MP_BILATERAL_RANGE_SMOOTH, e, params);
    float4 r = color0;
    if (s.w > 0.0f) {
        float t = s.d / s.w;
        r = color0 * t + s.c / s.w * (1.0f - t);
    }
    r = MP_denoiseCurveMix(color0, r, lum0, params);
    r = MP_denoiseFinalBlend(color0, r, op, 3, params);
    r.w = 0.0f;
    MP_storeUnit(x, y, w, dest, r);
}
#endif

#ifndef CL_DISABLE_PixelBalanceChroma
/* Chroma balance of one pixel: n iterations pull every channel along its
 * square (over four components, the fourth 0.001) and restore the
 * luminance; a power curve of log(1 + c) keeps the channel sum; the mask
 * curve at the source luminance mixes the result with the source. */
float4 MP_balanceChroma(float4 c0, float4 lw, float s, int n, float e, float m)
{
    float l0 = MP_lumUnit(c0, lw);
    float v = fmin(15.0f * l0, 1.0f);
    float4 c = c0;
    for (int it = 0; it < n; it++) {
        c.w = 0.0f;
        float ls = MP_lumUnit(c, lw);
        float4 a = c * c + 0.001f;
        /* weights summing above 1 can leave 1 - Ls below 0: no pull then */
        float k = s * sqrt(fmax(1.0f - ls, 0.0f) / dot(a, a));
        float4 d = clamp(c - k * a, 0.001f, 1.0f);
        float ld = MP_lumUnit(d, lw);
        float f = ld > 0.0f ? v * ls / ld : 0.0f;
        c = f * d + (1.0f - v) * c;
    }
    c.w = 0.0f;
    float g = 1.0f / pow(log(2.0f), e);
    float4 t = (float4)(pow(log(1.0f + fmax(c.x, 0.0f)), e), pow(log(1.0f + fmax(c.y, 0.0f)), e),
                        pow(log(1.0f + fmax(c.z, 0.0f)), e), 0.0f) * g;
    float st = t.x + t.y + t.z;
    /* a black pixel (sum 0) keeps its colour, as on the CPU */
    float q = st > 0.0f ? (c.x + c.y + c.z) / st : 1.0f;
    float4 r = fmin(q * t, 1.0f);
    return r * m + c0 * (1.0f - m);
}

MP_KERNEL(BalanceChroma)
{
    int x = get_global_id(0);
    int y = get_global_id(1);
    int w = (int)sizex, h = (int)sizey;
    if (x >= w || y >= h)
        return;
    float4 color0 = MP_loadUnit(x, y, w, source);
    float op = MP_denoiseGeometryOpacity(x, y, w, h, 4, params);
    if (op <= 0.0f) {
        MP_storeUnit(x, y, w, dest, color0);
        return;
    }
    float4 lw = MP_lumWeights(params);
    float s = 0.1f * MP_unitControl(params->p[0][0]);
    int n = (int)(MP_unitControl(params->p[1][0]) * 19.0f + 0.1f) + 1;
    float e = ((s * 1.5f * (float)n / 20.0f + 0.5f) - 0.375f) * 10.0f;
    float lum0 = MP_lumUnit(color0, lw);
    float m = MP_cubicSplineFromCoefficients(lum0, params);
    float4 r = MP_balanceChroma(color0, lw, s, n, e, m);
    r = MP_denoiseFinalBlend(color0, r, op, 3, params);
    r.w = 0.0f;
    MP_storeUnit(x, y, w, dest, r);
}
#endif
