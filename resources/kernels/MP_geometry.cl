/*
 * Mireval OpenCL program: geometry and lens kernels.
 */

/* ------------------------------------------------------------------------
 * Warp: each pixel the mean of the source along a path toward the centre
 * (n samples, each a share 0.003 len / n of the remaining distance further),
 * brightened by a glow, mixed with the pixel by the curve at its luminance;
 * layer row 4, geometry row 5. Length and centre are held to their ranges
 * and the sample positions to the image.
 * ------------------------------------------------------------------------ */
#ifndef CL_DISABLE_PixelWarp
/* Warp's controls as the CPU kernel reads them (MP_ReadWarpControls): length
 * and centre held to 0..1, NaN to 0; the glow as stored. */
struct WarpControls {
    float length;
    float glow;
    float centreX;
    float centreY;
};

struct WarpControls MP_readWarpControls(STRUCTTYPE struct Params* params)
{
    struct WarpControls c;
    c.length = fmin(fmax(params->p[0][0], 0.0f), 1.0f);
    c.glow = params->p[1][0];
    c.centreX = fmin(fmax(params->p[2][0], 0.0f), 1.0f);
    c.centreY = fmin(fmax(params->p[2][1], 0.0f), 1.0f);
    return c;
}

void MP_warpPixel(int x, int y, int w, int h, __global const unsigned short* source,
                  __global unsigned short* dest, STRUCTTYPE struct Params* params)
{
    struct WarpControls k = MP_readWarpControls(params);
    float length = k.length * (float)MP_MAX_WARP_KERNELSIZE + 1.0f;
    float glow = k.glow;
    float cx = k.centreX * (float)w;
    float cy = k.centreY * (float)h;
    if (cx >= (float)w)
        cx = (float)w - 1.0f;
    if (cy >= (float)h)
        cy = (float)h - 1.0f;
    int len = max(1, (int)length);
    float diag = sqrt((float)w * (float)w + (float)h * (float)h);
    float4 color0 = MP_loadUnit(x, y, w, source);
    float lum0 = MP_lumUnit(color0, MP_lumWeights(params));
    float dx = (float)x - cx, dy = (float)y - cy;
    float d = sqrt(dx * dx + dy * dy);
    int n = max(1, (int)((float)len * pow(d / diag, 0.6f)));
    float step = 0.003f * (float)len / (float)n;
    float px = (float)x, py = (float)y;
    int4 sum = (int4)(0, 0, 0, 0);
    for (int i = 0; i < n; i++) {
        int sx = clamp((int)px, 0, w - 1), sy = clamp((int)py, 0, h - 1);
        int k = mad24(sy, w, sx) * 3;
        sum += (int4)((int)source[k], (int)source[k + 1], (int)source[k + 2], 0);
        px += step * (cx - px);
        py += step * (cy - py);
    }
    float4 a = convert_float4(sum) / 65535.0f / (float)n;
    float4 g = fmin((color0 * color0 + a * a) * 0.707f, 1.0f);
    a = a * (1.0f - glow) + g * glow;
    float v;
    SPLINECALL
    float4 colore = color0 * (1.0f - v) + a * v;
    float op = MP_denoiseGeometryOpacity(x, y, w, h, 5, params);
    colore = MP_denoiseFinalBlend(color0, colore, op, 4, params);
    colore.w = 0.0f;
    MP_storeUnit(x, y, w, dest, colore);
}

MP_PIXEL_KERNEL(Warp, MP_warpPixel(x, y, w, h, source, dest, params))
#endif
