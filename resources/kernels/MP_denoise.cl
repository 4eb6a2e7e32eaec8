/*
 * Mireval OpenCL program: noise-reduction kernels, and the non-local-means
 * estimates the sharpen kernels (MP_sharpen.cl) push away from.
 */

/* ------------------------------------------------------------------------
 * Median: the exact 3 x 3 median of each channel (19 exchanges that leave
 * the smaller value first, element 4 is the median), mixed with the pixel
 * by the strength p[0][0]; curve row 1, layer row 2, geometry row 3.
 * Rows beyond the edges repeat the edge row; columns are clamped, or
 * wrapped in panorama mode.
 *
 * Reference kernel (see engine/README.md): a device version reads the same
 * rows as its CPU twin (denoise/MP_DeNoiseMedian.cpp), works on the 0..1
 * scale through the common loads and stores, and ends with the common
 * curve mix and final blend; one work item per pixel, the ones outside the
 * image return at once.
 * ------------------------------------------------------------------------ */
#define PIX_SORT(a, b)                          \
    {                                           \
        float4 t_ = fmin(v[a], v[b]);           \
        v[b] = fmax(v[a], v[b]);                \
        v[a] = t_;                              \
    }

float4 MP_median9(float4* v)
{
    PIX_SORT(1, 2) PIX_SORT(4, 5) PIX_SORT(7, 8) PIX_SORT(0, 1) PIX_SORT(3, 4)
    PIX_SORT(6, 7) PIX_SORT(1, 2) PIX_SORT(4, 5) PIX_SORT(7, 8) PIX_SORT(0, 3)
    PIX_SORT(5, 8) PIX_SORT(4, 7) PIX_SORT(3, 6) PIX_SORT(1, 4) PIX_SORT(2, 5)
    PIX_SORT(4, 7) PIX_SORT(4, 2) PIX_SORT(6, 4) PIX_SORT(4, 2)
    return v[4];
}

/* The median's controls as the CPU kernel reads them (MP_ReadMedianControls):
 * the strength held to 0..1, NaN to 0. */
struct MedianControls {
    float strength;
};

struct MedianControls MP_readMedianControls(STRUCTTYPE struct Params* params)
{
    struct MedianControls c;
    c.strength = fmin(fmax(params->p[0][0], 0.0f), 1.0f);
    return c;
}

MP_KERNEL(DeNoiseMedian)
{
    int x = get_global_id(0);
    int y = get_global_id(1);
    int w = (int)sizex, h = (int)sizey;
    if (x >= w || y >= h)
        return;
    float4 color0 = MP_loadUnit(x, y, w, source);
    float4 result = color0;
    float op = MP_denoiseGeometryOpacity(x, y, w, h, 3, params);
    if (op > 0.0f) {
        float4 v[9];
        for (int dy = -1; dy <= 1; dy++) {
            int yy = clamp(y + dy, 0, h - 1);
            for (int dx = -1; dx <= 1; dx++)
                v[(dy + 1) * 3 + dx + 1] = params->panoramamode
                                               ? MP_tex2D16intSeemless(x + dx, yy, w, h, source)
                                               : MP_tex2D16intClip(x + dx, yy, w, h, source);
        }
        float s = MP_readMedianControls(params).strength;
        float4 f = s * MP_median9(v) + (1.0f - s) * color0;
        result = MP_denoiseCurveMix(color0, f, MP_lumUnit(color0, MP_lumWeights(params)), params);
        result = MP_denoiseFinalBlend(color0, result, op, 2, params);
    }
    MP_storeUnit(x, y, w, dest, result);
}

/* ------------------------------------------------------------------------
 * Non-local means on luminance: the diamond patch of radius d around the
 * pixel is compared with the patch around every candidate of the diamond
 * search window of radius L; a candidate weighs exp(-D^2 / h^2), D the
 * weighted mean squared luminance difference of the two patches, and the
 * candidates' colours are averaged with these weights. Patches and
 * candidates are cut at the buffer, never wrapped. Quality q = p[1][0]
 * picks d and L; the strength h grows with p[0][0] squared.
 * ------------------------------------------------------------------------ */
/* Luminance of a pixel; lw16 holds the weights divided by 65535. */
float MP_lumAt(int x, int y, int sizex, __global const unsigned short* textur, float4 lw16)
{
    return MP_lumUnit(MP_load16(x, y, sizex, textur), lw16);
}

int MP_denoiseLumQuality(float v)
{
    float q = v * 9.0f + 0.1f;
    if (!(q > 0.0f))
        return 0;
    return q < 9.0f ? (int)q : 9;
}

/* The luminance filter's controls as the CPU kernels read them
 * (MP_ReadLumHDControls): "Schärfe" as given (the strength rule takes the
 * weakest filter for a value that is not a number), "Qualität"
 * trunc(q x 9 + 0.1) held to 0..9, NaN 0. */
struct LumHDControls {
    float sharpness;
    int quality;
};

struct LumHDControls MP_readLumHDControls(STRUCTTYPE struct Params* params)
{
    struct LumHDControls c;
    c.sharpness = params->p[0][0];
    c.quality = MP_denoiseLumQuality(params->p[1][0]);
    return c;
}

/* The chrominance filter's controls (MP_ReadChromaHDControls): the same rows
 * and holds; the quality is worked out in single precision here. */
struct ChromaHDControls {
    float sharpness;
    int quality;
};

struct ChromaHDControls MP_readChromaHDControls(STRUCTTYPE struct Params* params)
{
    struct LumHDControls l = MP_readLumHDControls(params);
    struct ChromaHDControls c;
    c.sharpness = l.sharpness;
    c.quality = l.quality;
    return c;
}

/* h = 0.000001 + f x s^2 x pf x (1 - sqrt(1 - pf)): f is 0.09 for the
 * luminance filter, 0.27 for the chrominance filter and 0.2 for the
 * sharpen kernels; 0.000001 (the weakest filter) where that is not a
 * number, as on the CPU. */
float MP_nlmStrength(float factor, float s, STRUCTTYPE struct Params* params)
{
    float pf = clamp(params->previewscalingfactor, 0.0f, 1.0f);
    float nf = (s != 0.0f ? MYPOW(fabs(s), 2.0f) : 0.0f) * pf;
    float h = 0.000001f + factor * nf * (1.0f - sqrt(1.0f - pf));
    return h == h ? h : 0.000001f;
}

/* What the non-local-means kernels make of their estimate m: the filtered
 * colour itself, or the pixel pushed away from it once (2 c0 - m). */
#define MP_NLM_DENOISE 0
#define MP_NLM_SHARPEN 1

float4 MP_nlmResult(float4 color0, float4 m, int mode)
{
    return mode == MP_NLM_SHARPEN ? 2.0f * color0 - m : m;
}

/* Patch radius and search radius by quality, the non-local-means kernels'
 * common tables. */
__constant int qkerneltab[10] = {DN_K1, DN_K1, DN_K2, DN_K2, DN_K2,
                                 DN_K3, DN_K3, DN_K3, DN_K3, DN_K3};
__constant int qsearchtab[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

void MP_denoiseLumHD(int x, int y, int w, int h, __global const unsigned short* source,
                     __global unsigned short* dest, int d, int L, int layerRow, int geometryRow,
                     float factor, float sharpness, int mode, STRUCTTYPE struct Params* params)
{
    float4 lw = MP_lumWeights(params);
    float4 lw16 = lw * MP_INV65535;
    float4 color0 = MP_loadUnit(x, y, w, source);
    float4 result = color0;
    float op = MP_denoiseGeometryOpacity(x, y, w, h, geometryRow, params);
    if (op > 0.0f) {
        /* patch weights exp(-(kx^2 + ky^2)) and the centre's patch, d <= 2 */
        float gw[25], cl[25];
        int kxs = -min(x, d), kxe = min(d, w - 1 - x);
        int kys = -min(y, d), kye = min(d, h - 1 - y);
        float sg = 0.0f;
        for (int ky = kys; ky <= kye; ky++) {
            int m = d - abs(ky);
            for (int kx = max(kxs, -m); kx <= min(kxe, m); kx++) {
                int i = (ky + 2) * 5 + kx + 2;
                gw[i] = exp(-(float)(kx * kx + ky * ky));
                cl[i] = MP_lumAt(x + kx, y + ky, w, source, lw16);
                sg += gw[i];
            }
        }
        float hs = MP_nlmStrength(factor, sharpness, params);
        float invh2 = 1.0f / (hs * hs);
        float isg = 1.0f / sg;
        float4 acc = (float4)(0.0f);
        float sum = 0.0f;
        for (int cy = max(y - L, -kys); cy <= min(y + L, h - 1 - kye); cy++) {
            int l = L - abs(cy - y);
            for (int cx = max(x - l, -kxs); cx <= min(x + l, w - 1 - kxe); cx++) {
                float sd = 0.0f;
                for (int ky = kys; ky <= kye; ky++) {
                    int m = d - abs(ky);
                    for (int kx = max(kxs, -m); kx <= min(kxe, m); kx++) {
                        int i = (ky + 2) * 5 + kx + 2;
                        float diff = MP_lumAt(cx + kx, cy + ky, w, source, lw16) - cl[i];
                        sd += gw[i] * diff * diff;
                    }
                }
                float dist = sd * isg;
                float wt = MYEXP(-(dist * dist) * invh2);
                sum += wt;
                acc += wt * MP_loadUnit(cx, cy, w, source);
            }
        }
        result = MP_nlmResult(color0, acc / sum, mode);
        result = MP_denoiseCurveMix(color0, result, MP_lumUnit(color0, lw), params);
        result = MP_denoiseFinalBlend(color0, result, op, layerRow, params);
    }
    MP_storeUnit(x, y, w, dest, result);
}

/* The luminance kernels' patch radius d, search radius L and rows: HD takes
 * both radii from the quality tables, IterHD patch radius 1 and its rows one
 * further down (row 2 is the caller's pass count), UHD patch radius 2 and
 * search radius q + 11. */
#define MP_LUM_HD 0
#define MP_LUM_ITERHD 1
#define MP_LUM_UHD 2

/* One pixel of a luminance non-local-means kernel. */
void MP_denoiseLumPixel(int variant, float factor, int mode, int x, int y, int w, int h,
                        __global const unsigned short* source, __global unsigned short* dest,
                        STRUCTTYPE struct Params* params)
{
    struct LumHDControls c = MP_readLumHDControls(params);
    int q = c.quality;
    int d = variant == MP_LUM_HD ? qkerneltab[q] : (variant == MP_LUM_ITERHD ? DN_K1 : DN_K3);
    int L = variant == MP_LUM_UHD ? q + 11 : qsearchtab[q];
    int layerRow = variant == MP_LUM_ITERHD ? 4 : 3;
    MP_denoiseLumHD(x, y, w, h, source, dest, d, L, layerRow, layerRow + 1, factor, c.sharpness,
                    mode, params);
}

#ifndef CL_DISABLE_PixelDeNoiseLumHD
/* Patch radius 1 at the two lowest qualities, else 2; search radius q + 1;
 * curve row 2, layer row 3, geometry row 4. */
MP_PIXEL_KERNEL(DeNoiseLumHD,
                MP_denoiseLumPixel(MP_LUM_HD, 0.09f, MP_NLM_DENOISE, x, y, w, h,
                                   source, dest, params))
#endif

#ifndef CL_DISABLE_PixelDeNoiseLumIterHD
/* Patch radius 1 at every quality, search radius q + 1; row 2 is the
 * caller's pass count; curve row 3, layer row 4, geometry row 5. */
MP_PIXEL_KERNEL(DeNoiseLumIterHD,
                MP_denoiseLumPixel(MP_LUM_ITERHD, 0.09f, MP_NLM_DENOISE, x, y, w, h,
                                   source, dest, params))
#endif

#ifndef CL_DISABLE_PixelDeNoiseLumUHD
/* Patch radius 2 at every quality, search radius q + 11; curve row 2, layer
 * row 3, geometry row 4. */
MP_PIXEL_KERNEL(DeNoiseLumUHD,
                MP_denoiseLumPixel(MP_LUM_UHD, 0.09f, MP_NLM_DENOISE, x, y, w, h,
                                   source, dest, params))
#endif

/* ------------------------------------------------------------------------
 * Non-local means per colour channel: the same diamond patch and search
 * window as the luminance filter, but each of R, G and B is compared and
 * averaged on its own, so a candidate carries three weights. Quality q
 * picks K and L from the tables above; curve row 2, layer row 3, geometry
 * row 4.
 * ------------------------------------------------------------------------ */
void MP_denoiseChromaHD(int x, int y, int w, int h, __global const unsigned short* source,
                        __global unsigned short* dest, float factor, int mode,
                        STRUCTTYPE struct Params* params)
{
    float4 color0 = MP_tex2D16intNoClip(x, y, w, source);
    float4 result = color0;
    float op = MP_denoiseGeometryOpacity(x, y, w, h, 4, params);
    if (op > 0.0f) {
        struct ChromaHDControls c = MP_readChromaHDControls(params);
        int K = qkerneltab[c.quality], L = qsearchtab[c.quality];
        /* patch weights exp(-(kx^2 + ky^2)), K <= 2 */
        float gw[25];
        int kxs = -min(x, K), kxe = min(K, w - 1 - x);
        int kys = -min(y, K), kye = min(K, h - 1 - y);
        float sg = 0.0f;
        for (int ky = kys; ky <= kye; ky++) {
            int m = K - abs(ky);
            for (int kx = max(kxs, -m); kx <= min(kxe, m); kx++) {
                float g = exp(-(float)(kx * kx + ky * ky));
                gw[(ky + 2) * 5 + kx + 2] = g;
                sg += g;
            }
        }
        float hs = MP_nlmStrength(factor, c.sharpness, params);
        float invh2 = 1.0f / (hs * hs);
        float isg = 1.0f / sg;
        float4 acc = (float4)(0.0f);
        float4 sum = (float4)(0.0f);
        for (int cy = max(y - L, -kys); cy <= min(y + L, h - 1 - kye); cy++) {
            int l = L - abs(cy - y);
            for (int cx = max(x - l, -kxs); cx <= min(x + l, w - 1 - kxe); cx++) {
                float4 sd = (float4)(0.0f);
                for (int ky = kys; ky <= kye; ky++) {
                    int m = K - abs(ky);
                    for (int kx = max(kxs, -m); kx <= min(kxe, m); kx++) {
                        float4 diff = MP_tex2D16intdiffNoClip(cx + kx, cy + ky, x + kx, y + ky, w,
                                                              source);
                        sd += gw[(ky + 2) * 5 + kx + 2] * diff * diff;
                    }
                }
                float4 dist = sd * isg;
                float4 wt = MYEXP(-(dist * dist) * invh2);
                sum += wt;
                acc += wt * MP_tex2D16intNoClip(cx, cy, w, source);
            }
        }
        /* the centre is a candidate, so every channel's sum is at least 1 */
        float4 est = acc / (float4)(sum.x, sum.y, sum.z, 1.0f);
        result = MP_nlmResult(color0, est, mode);
        result = MP_denoiseCurveMix(color0, result, MP_lumUnit(color0, MP_lumWeights(params)),
                                    params);
        result = MP_denoiseFinalBlend(color0, result, op, 3, params);
    }
    MP_storeUnit(x, y, w, dest, result);
}

#ifndef CL_DISABLE_PixelDeNoiseHD
/* The per-channel filtered colour; h factor 0.27. */
MP_PIXEL_KERNEL(DeNoiseHD,
                MP_denoiseChromaHD(x, y, w, h, source, dest, 0.27f, MP_NLM_DENOISE, params))
#endif

/* ------------------------------------------------------------------------
 * Bilateral colour-noise kernels: every sample of the superquadric
 * footprint (row half-widths lx, rows and columns in steps of n) weighs
 * exp(-(dx^2 + dy^2) / k^2) times a range weight of its luminance distance
 * to the centre. Rows are cut at the buffer (the first row offset moves
 * down in steps of n), columns are cut too, or wrapped in panorama mode.
 * Controls of all four: row 0 radius, row 1 strength, row 2 curve, row 3
 * layer combo, row 4 geometry sets.
 * ------------------------------------------------------------------------ */
#define MP_BILATERAL_RANGE_CLOUDS 0 /* 1 / (|d| + 0.01), distance sum kept */
#define MP_BILATERAL_RANGE_COLOR 1  /* 1 / (|d| + 0.001) */
#define MP_BILATERAL_RANGE_FLAT 2   /* every sample weighs 1 */
#define MP_BILATERAL_RANGE_SMOOTH 3 /* 1 / (|d| + 0.05), sum of |d|^e kept */

struct BilateralSums {
    float w;   /* weight sum (Flatten: sample count) */
    float4 c;  /* weighted colour sum (Flatten: unused) */
    float d;   /* weighted sum of the luminance distances to the centre
                  (ColorSmooth: of their powers) */
    float l;   /* Flatten: sum of the sample luminances */
};

/* The controls of the four kernels and the colour smoothing's radius as the
 * CPU kernels read them (MP_ReadBilateralControls): the radius as given (the
 * size rule below holds the size to 0..500, NaN 0), the strength held to
 * 0..1, NaN 0. */
struct BilateralControls {
    float radius;
    float strength;
};

struct BilateralControls MP_readBilateralControls(STRUCTTYPE struct Params* params)
{
    struct BilateralControls c;
    c.radius = params->p[0][0];
    c.strength = clamp(params->p[1][0], 0.0f, 1.0f);
    return c;
}

/* Kernel size k and step n: k = trunc(p0 x scale x f x u); ColorClouds,
 * Banding and Flatten step with the block's loop step and cut k to a
 * multiple of it; DeNoiseColor steps by 4, or by k below 4. */
int2 MP_bilateralSizeStep(float radius, float scale, bool colourRule,
                          STRUCTTYPE struct Params* params)
{
    float kf = radius * scale * params->previewscalingfactor * params->unit_kernel_multiplier;
    int k = kf > 0.0f ? (int)fmin(kf, (float)MP_MAX_KERNEL_HEIGHT) : 0;
    int n;
    if (colourRule) {
        k = max(k, 1);
        n = min(k, 4);
    } else {
        n = max(1, MP_calcLoopstep(clamp(params->loopstep, 0, 1 << 20), k,
                                   params->gpu_loopstep_mulitplier));
        k = max(k - k % n, 1);
    }
    return (int2)(k, n);
}

float MP_powUnit(float x, float e)
{
    return x > 0.0f ? MYPOW(fmin(x, 1.0f), e) : 0.0f;
}

struct BilateralSums MP_bilateralSums(int x, int y, int w, int h,
                                      __global const unsigned short* source, int k, int n,
                                      float lum0, int range, float power,
                                      STRUCTTYPE struct Params* params)
{
    float4 lw = MP_lumWeights(params);
    float ik2 = 1.0f / (float)(k * k);
    int pano = params->panoramamode;
    struct BilateralSums s = {0.0f, (float4)(0.0f), 0.0f, 0.0f};
    int y1 = -k;
    if (y + y1 < 0)
        y1 += (k - y + n - 1) / n * n;
    int y2 = y + k >= h - 1 ? h - 1 - y : k;
    for (int dy = y1; dy <= y2; dy += n) {
        int l = clamp((int)params->lx[MP_MAX_KERNEL_HEIGHT + dy], 0, MP_MAX_KERNEL_HEIGHT);
        int x1 = -l, x2 = l;
        if (!pano) {
            if (x + x1 < 0)
                x1 += (l - x + n - 1) / n * n;
            if (x + l >= w - 1)
                x2 = w - 1 - x;
        }
        for (int dx = x1; dx <= x2; dx += n) {
            int xx = x + dx;
            if (pano)
                xx = (xx % w + w) % w;
            float4 c = MP_loadUnit(xx, y + dy, w, source);
            float lum = MP_lumUnit(c, lw);
            float dist = fabs(lum0 - lum);
            if (range == MP_BILATERAL_RANGE_FLAT) {
                s.w += 1.0f;
                s.l += lum;
                s.d += dist;
                continue;
            }
            float g = MYEXP(-(float)(dx * dx + dy * dy) * ik2);
            float e = range == MP_BILATERAL_RANGE_CLOUDS
                          ? 0.01f
                          : (range == MP_BILATERAL_RANGE_SMOOTH ? 0.05f : MP_EPSILON);
            float wt = g / (dist + e);
            s.w += wt;
            s.c += wt * c;
            if (range == MP_BILATERAL_RANGE_CLOUDS)
                s.d += wt * dist;
            else if (range == MP_BILATERAL_RANGE_SMOOTH)
                s.d += wt * MP_powUnit(dist, power);
        }
    }
    return s;
}

/* The frame of the four kernels: geometry opacity, sums, the kernel's own
 * colour (kind 0 ColorClouds, 1 Banding, 2 DeNoiseColor, 3 Flatten), curve
 * mix and final blend. A pixel outside the geometry sets is copied. */
void MP_bilateral(int kind, float scale, int x, int y, int w, int h,
                  __global const unsigned short* source, __global unsigned short* dest,
                  STRUCTTYPE struct Params* params)
{
    float op = MP_denoiseGeometryOpacity(x, y, w, h, 4, params);
    if (op <= 0.0f) {
        MP_copyPixel(x, y, w, source, dest);
        return;
    }
    float4 lw = MP_lumWeights(params);
    float4 color0 = MP_loadUnit(x, y, w, source);
    float lum0 = MP_lumUnit(color0, lw);
    struct BilateralControls controls = MP_readBilateralControls(params);
    float strength = controls.strength;
    int2 kn = MP_bilateralSizeStep(controls.radius, scale, kind == 2, params);
    int range = kind == 2 ? MP_BILATERAL_RANGE_COLOR
                          : (kind == 3 ? MP_BILATERAL_RANGE_FLAT : MP_BILATERAL_RANGE_CLOUDS);
    struct BilateralSums s =
        MP_bilateralSums(x, y, w, h, source, kn.x, kn.y, lum0, range, 0.0f, params);
    float4 r = color0;
    if (s.w > 0.0f) {
        float4 a = s.c / s.w;
        if (kind == 0) {
            float q = MP_powUnit(s.d / s.w * 32.0f, 0.05f + 1.95f * strength);
            float p = q * q;
            float4 cm = clamp(color0 * p + a * (1.0f - p), 0.001f, 1.0f);
            r = cm * (lum0 / MP_lumUnit(cm, lw));
        } else if (kind == 1) {
            float p = MP_powUnit(s.d / s.w * 32.0f, 0.05f + 1.45f * strength);
            r = color0 * p + a * (1.0f - p);
        } else if (kind == 2) {
            r = a * (strength * lum0 / (MP_lumUnit(a, lw) + MP_EPSILON)) +
                color0 * (1.0f - strength);
        } else {
            float kf = MP_powUnit(s.d / s.w * 16.0f, 0.01f + 1.49f * strength);
            float l0 = lum0 <= 0.0f ? 0.001f : lum0;
            r = color0 * (kf + (s.l / s.w) / l0 * (1.0f - kf));
        }
    }
    r = MP_denoiseCurveMix(color0, r, lum0, params);
    r = MP_denoiseFinalBlend(color0, r, op, 3, params);
    r.w = 0.0f;
    MP_storeUnit(x, y, w, dest, r);
}

#ifndef CL_DISABLE_PixelColorClouds
/* Mix with the edge-preserving mean, the more the flatter the footprint,
 * then back to the centre's own luminance: only colour moves. */
MP_PIXEL_KERNEL(ColorClouds,
                MP_bilateral(0, (float)MP_MAX_BL_KERNELSIZE, x, y, w, h, source, dest, params))
#endif

#ifndef CL_DISABLE_PixelDeNoiseBanding
/* The same mix with another exponent and without the luminance rescale. */
MP_PIXEL_KERNEL(DeNoiseBanding,
                MP_bilateral(1, (float)MP_MAX_BL_KERNELSIZE, x, y, w, h, source, dest, params))
#endif

#ifndef CL_DISABLE_PixelDeNoiseColor
/* The average colour at the pixel's own luminance, by the strength. */
MP_PIXEL_KERNEL(DeNoiseColor,
                MP_bilateral(2, (float)MP_MAX_DN_KERNELSIZE / 3.0f, x, y, w, h, source, dest,
                             params))
#endif

#ifndef CL_DISABLE_PixelDeNoiseFlatten
/* The pixel scaled so that its luminance moves toward the footprint's plain
 * mean luminance where the footprint is flat; colour ratios are kept. */
MP_PIXEL_KERNEL(DeNoiseFlatten,
                MP_bilateral(3, (float)MP_MAX_DN_KERNELSIZE, x, y, w, h, source, dest, params))
#endif

/* ------------------------------------------------------------------------
 * Colour-selective smoothing: the edge-preserving mean of the ColorClouds
 * footprint (range weight 1 / (|d| + 0.05)), held back by the weighted mean
 * of |d|^e (e from the sharpness row 1), kept by the 24th power of how well
 * the footprint's colour direction matches the target colour p[2][2..4].
 * Layer row 3, geometry row 4; no curve.
 * ------------------------------------------------------------------------ */
/* The colour smoothing's controls as the CPU kernels read them
 * (MP_ReadColorSmoothControls): the sharpness held to 0..1, NaN 0, the
 * target colour p[2][2..4] as given. */
struct ColorSmoothControls {
    float sharpness;
    float3 target;
};

struct ColorSmoothControls MP_readColorSmoothControls(STRUCTTYPE struct Params* params)
{
    struct ColorSmoothControls c;
    c.sharpness = clamp(params->p[1][0], 0.0f, 1.0f);
    c.target = (float3)(params->p[2][2], params->p[2][3], params->p[2][4]);
    return c;
}

float4 MP_colorSmoothEffect(float4 color0, struct BilateralSums s, float3 target)
{
    if (!(s.w > 0.0f))
        return color0;
    float detail = s.d / s.w;
    float4 sc = s.c / s.w * (1.0f - detail) + color0 * detail;
    float3 ut = normalize(target + MP_EPSILON);
    /* the direction of the weighted sums in 16-bit units */
    float3 uf = normalize(s.c.xyz * 65535.0f + MP_EPSILON);
    float3 d = fabs(ut - uf);
    float hue = MP_powUnit(1.0f - (d.x + d.y + d.z) * 0.33333f, 24.0f);
    return sc * hue + color0 * (1.0f - hue);
}

#ifndef CL_DISABLE_PixelColorSmooth
MP_KERNEL(ColorSmooth)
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
    struct ColorSmoothControls controls = MP_readColorSmoothControls(params);
    float e = (controls.sharpness * 0.999f + 0.001f) * 2.0f;
    int2 kn = MP_bilateralSizeStep(MP_readBilateralControls(params).radius,
                                   (float)MP_MAX_BL_KERNELSIZE, false, params);
    struct BilateralSums s = MP_bilateralSums(x, y, w, h, source, kn.x, kn.y, lum0,
                                              MP_BILATERAL_RANGE_SMOOTH, e, params);
    float4 r = MP_colorSmoothEffect(color0, s, controls.target);
    r = MP_denoiseFinalBlend(color0, r, op, 3, params);
    r.w = 0.0f;
    MP_storeUnit(x, y, w, dest, r);
}
#endif
