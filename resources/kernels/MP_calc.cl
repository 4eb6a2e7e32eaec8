/*
 * Mireval OpenCL program.
 *
 * Built at start-up with a prologue of #define lines in front of this text
 * (feature switches and the CL_DISABLE_Pixel<Name> lines of the kernels that
 * stay on the CPU). One work item computes one pixel: x = get_global_id(0),
 * y = get_global_id(1). For a stripe the buffers hold image rows starting at
 * params->y_offset; params->width and params->height give the image's size.
 */

/* ------------------------------------------------------------------------
 * Switches
 * ------------------------------------------------------------------------ */
/* #define CL_COMPILE_ALG_HDR */
/* #define CL_COMPILE_ALG_FOCUS */
/* #define CL_COMPILE_ALG_TONEMAPPING */

#define TEST_LAYERMETHOD_V5
#define TEST_GEOMETRYMETHOD_V2

/* ------------------------------------------------------------------------
 * Settings
 * ------------------------------------------------------------------------ */
#define DN_K1 1
#define DN_K2 2
#define DN_K3 2
#define KERNEL_EXPONENT params->kernel_exponent
#define STRUCTTYPE __global
#define SPLINECALL v=MP_cubicSplineFromCoefficients(lum0, params);
#define USE_SPLINE_FROM_COEFFICIENT
#define MYLOG native_log
#define MYLOG2 native_log2
#define MYPOW native_powr
#define MYEXP native_exp
#define MYSQRT native_sqrt
#define MYNORMALIZE fast_normalize
#define HDR_WEIGHT_POWER 3.0f

/* ------------------------------------------------------------------------
 * Constants
 * ------------------------------------------------------------------------ */
#define MP_WB_EXPONENT 2.0f
#define MP_MAX_PARAMETER 11
#define MP_MAX_PARAMETERSETS 256
#define MP_MAX_GEOMETRYSETS 32
#define MP_GEOMETRY_SHARPNESS_EXP 0.08f
#define MP_GEOMETRY_LOW_CLIPPING 0.0025f
#define MP_MAX_HDR_KERNELSIZE 50
#define MP_MAX_TM_KERNELSIZE 500
#define MP_MAX_EH_KERNELSIZE 500
#define MP_MAX_BL_KERNELSIZE 500
#define MP_MAX_WH_KERNELSIZE 500
#define MP_MAX_LT_KERNELSIZE 50
#define MP_MAX_PA_KERNELSIZE 50
#define MP_MAX_CA_KERNELSIZE 30
#define MP_MAX_DN_KERNELSIZE 50
#define MP_MAX_RB_KERNELSIZE 200
#define MP_MAX_WARP_KERNELSIZE 500
#define MP_MAX_KERNEL_HEIGHT 500
#define MP_KERNELSTRIPE_HEIGHT 500
#define MP_HDR_MUL 65534.0f
#define MP_HDR_ADD 1.0f
#define MP_TM_MAKRO_MUL 1.3f
#define MP_TM_MIKRO_MUL 5.0f
#define MP_TM_DAMPBRIGHTNESS 0.7f
#define MP_PI 3.14159265358979f
#define MP_EPSILON 0.001f

/* ------------------------------------------------------------------------
 * Parameter block: the host's MP_Params byte for byte (13,760 bytes; every
 * field is naturally aligned, so no padding is inserted).
 * ------------------------------------------------------------------------ */
struct Params {
    int loopstep;
    float lumr;
    float lumg;
    float lumb;
    float lummin;
    float lummax;
    float previewscalingfactor;
    float kernel_exponent;
    float anim_count;
    float gpu_loopstep_mulitplier;
    float cpu_loopstep_mulitplier;
    float unit_kernel_multiplier;
    float tmedgeprotectexp;
    float tmedgeprotectmul;
    int panoramamode;
    int geometry_needed;
    int geometry_addidx[MP_MAX_GEOMETRYSETS];
    int geometry_addam;
    int geometry_subidx[MP_MAX_GEOMETRYSETS];
    int geometry_subam;
    int width;
    int height;
    int y_offset;
    float a[7];
    float b[7];
    float c[7];
    float d[7];
    float xp[7];
    float p[MP_MAX_PARAMETER][MP_MAX_PARAMETERSETS];
    short lx[2 * MP_MAX_KERNEL_HEIGHT + 1];
    short lx_max;
    int depthmapwidth;
    int depthmapheight;
    uchar depthmap[4];
};

/* ------------------------------------------------------------------------
 * Loop step and splines
 * ------------------------------------------------------------------------ */
int MP_calcLoopstep(int loopstep, int kernelsize, float divisor)
{
    int div = (int)divisor;
    if (div < 1)
        div = 1;
    return loopstep + kernelsize / div;
}

float MP_evalSpline(float x, const float* a, const float* b, const float* c, const float* d,
                    const float* xp)
{
    int idx = 1;
    for (int i = 2; i <= 6; i++)
        if (x >= xp[i])
            idx = i;
    float t = x - xp[idx];
    float y = ((d[idx] * t + c[idx]) * t + b[idx]) * t + a[idx];
    return clamp(y, 0.0f, 1.0f);
}

float MP_cubicSpline(float x, float x1, float x2, float x3, float x4, float x5, float x6,
                     float y1, float y2, float y3, float y4, float y5, float y6)
{
    float xp[7] = {-0.02f, -0.01f, x2, x3, x4, x5, 1.01f};
    float a[7] = {0.0f, y1, y2, y3, y4, y5, y6};
    float b[7] = {0}, c[7] = {0}, d[7] = {0};
    float T[7] = {0}, Ta[7] = {0}, Tl[7] = {0}, Tu[7] = {0}, Tz[7] = {0};
    for (int i = 1; i <= 5; i++)
        T[i] = xp[i + 1] - xp[i];
    for (int i = 2; i <= 5; i++)
        Ta[i] = 3.0f * (a[i + 1] * T[i - 1] - a[i] * (xp[i + 1] - xp[i - 1]) + a[i - 1] * T[i])
                / (T[i] * T[i - 1]);
    Tl[1] = 1.0f;
    for (int i = 2; i <= 5; i++) {
        Tl[i] = 2.0f * (xp[i + 1] - xp[i - 1]) - T[i - 1] * Tu[i - 1];
        if (Tl[i] == 0.0f)
            Tl[i] = 0.001f;
        Tu[i] = T[i] / Tl[i];
        Tz[i] = (Ta[i] - T[i - 1] * Tz[i - 1]) / Tl[i];
    }
    for (int j = 5; j >= 1; j--) {
        c[j] = Tz[j] - Tu[j] * c[j + 1];
        if (T[j] == 0.0f)
            T[j] = 0.001f;
        b[j] = (a[j + 1] - a[j]) / T[j] - T[j] * (c[j + 1] + 2.0f * c[j]) / 3.0f;
        d[j] = (c[j + 1] - c[j]) / (3.0f * T[j]);
    }
    return MP_evalSpline(x, a, b, c, d, xp);
}

float MP_cubicSplineFromCoefficients(float x, STRUCTTYPE struct Params* params)
{
    int idx = 1;
    for (int i = 2; i <= 6; i++)
        if (x >= params->xp[i])
            idx = i;
    float t = x - params->xp[idx];
    float y = ((params->d[idx] * t + params->c[idx]) * t + params->b[idx]) * t + params->a[idx];
    return clamp(y, 0.0f, 1.0f);
}

/* ------------------------------------------------------------------------
 * Layer blending
 * ------------------------------------------------------------------------ */
#ifdef TEST_LAYERMETHOD_V5
float MP_layerChannel(float o, float e, int type)
{
    const float eps = MP_EPSILON;
    float v;
    switch (type) {
    case 1: return fmax(o, e);
    case 2: return fmin(o, e);
    case 3: return o * e;
    case 4: return (o + e) / 2.0f;
    case 5: return sqrt((o + e) * o * e * 0.5f);
    case 6: return o + 2.0f * (e - o);
    case 7: return fabs(e - o);
    case 8: return 1.0f - fabs(1.0f - e - o);
    case 9: return 1.0f - (1.0f - e) * (1.0f - o);
    case 10: return o + e - 2.0f * o * e;
    case 11: return o <= e ? o * o / (e + eps) : e * e / (o + eps);
    case 12:
        return o <= 0.5f ? e + (e - e * e) * (2.0f * o - 1.0f)
                         : e + (2.0f * o - 1.0f) * (sqrt(e) - e);
    case 13: return o <= 0.5f ? 2.0f * o * e : 1.0f - 2.0f * (1.0f - o) * (1.0f - e);
    case 14: return e / (1.0f - o + eps);
    case 15: return 1.0f - (1.0f - e) / (o + eps);
    case 16: return o + e;
    case 17: return o + e - 1.0f;
    case 18: return e + 2.0f * o - 1.0f;
    case 19:
    case 21:
        v = o <= 0.5f ? 1.0f - (1.0f - e) / (2.0f * o + eps) : e / (2.0f * (1.0f - o) + eps);
        return type == 19 ? v : round(v);
    case 20:
        if (e < 2.0f * o - 1.0f)
            return 2.0f * o - 1.0f;
        if (e > 2.0f * o)
            return 2.0f * o;
        return e;
    case 22: return e * e / (1.0f - o + eps);
    case 23: return o * o / (fmax(0.0f, 1.0f - e) + eps);
    case 24: return fmin(o, e) - fmax(o, e) + 1.0f;
    case 25: return e / (o + eps);
    case 26: return sqrt(o * o * o + e * e * e);
    case 27: return sqrt(0.5f * (o * o + e * e));
    case 31: return o + e * (1.0f - e);
    default: return e;
    }
}

float4 MP_calcLayerMethod(float4 color0, float4 colore, int type)
{
    float4 r = colore;
    if (type == 28 || type == 29) {
        float q = (colore.x + colore.y + colore.z) * 0.3333f;
        float k = type == 28 ? -0.5f : 0.5f;
        r.x = colore.x + k * (q - color0.x);
        r.y = colore.y + k * (q - color0.y);
        r.z = colore.z + k * (q - color0.z);
    } else if (type == 30) {
        if ((colore.x + colore.y + colore.z) * 0.3333f < 0.5f)
            r = 2.0f * color0 * colore;
        else
            r = 1.0f - 2.0f * (1.0f - color0) * (1.0f - colore);
    } else {
        r.x = MP_layerChannel(color0.x, colore.x, type);
        r.y = MP_layerChannel(color0.y, colore.y, type);
        r.z = MP_layerChannel(color0.z, colore.z, type);
    }
    r.w = 0.0f;
    return r;
}

float4 MP_calcLayerMethodOpacity(float4 color0, float4 colore, int type, float opacity)
{
    if (type > 0)
        colore = MP_calcLayerMethod(color0, colore, type);
    if (opacity < 1.0f)
        colore = opacity * colore + (1.0f - opacity) * color0;
    colore = clamp(colore, 0.0f, 1.0f);
    colore.w = 0.0f;
    return colore;
}
#endif

/* ------------------------------------------------------------------------
 * Geometry sets: soft elliptical or rectangular areas that limit an effect.
 * The device reads the raw set values of the geometry row idx.
 * ------------------------------------------------------------------------ */
#ifdef TEST_GEOMETRYMETHOD_V2
float MP_geometrySetValue(STRUCTTYPE const float* set, int x, int y, int sizex, int sizey,
                          STRUCTTYPE struct Params* params)
{
    float w = (float)params->width;
    float h = (float)params->height;
    float x0 = (float)x / w;
    float y1 = (float)(y + params->y_offset) / h;
    float dy = fabs(y1 - set[7]) / set[2];
    if (!(dy <= 1.0f))
        return -1.0f;
    float dx = fabs(x0 - set[6]);
    if (params->panoramamode) {
        dx = fmin(dx, fabs(set[6] - ((float)x - w) / w));
        dx = fmin(dx, fabs(((float)x + w) / w - set[6]));
    }
    dx = dx / set[1];
    if (!(dx < 1.0f))
        return -1.0f;
    float l = 0.001f + 0.999f * set[4];
    float m = l < 0.5f ? 2.0f * l + 1.0f : ((l - 0.5f) * 8.0f) * ((l - 0.5f) * 8.0f) + 2.0f;
    float len = pow(dx, m) + pow(dy, m);
    if (len > 1.0f)
        return -1.0f;
    float he = 0.001f + (1.0f - set[3]) * 1.999f;
    float v = 1.0f - pow(len, 1.0f / (m * MP_GEOMETRY_SHARPNESS_EXP + 0.92f));
    return pow(fmax(v, 0.0f), he) * set[5];
}

float MP_calcGeometryMethodOpacity(int x, int y, int sizex, int sizey, int idx,
                                   STRUCTTYPE struct Params* params)
{
    float a = -1.0f, b = -1.0f;
    int additive = 0;
    int n = min(params->geometry_needed, MP_MAX_GEOMETRYSETS);
    for (int s = 0; s < n; s++) {
        STRUCTTYPE const float* set = &params->p[idx][8 * s];
        if (set[0] == 0.0f)
            continue;
        bool add = set[0] == 1.0f;
        if (add)
            additive++;
        float v = MP_geometrySetValue(set, x, y, sizex, sizey, params);
        if (v < 0.0f)
            continue;
        if (add)
            a = fmax(a, v);
        else
            b = fmax(b, v);
    }
    if (a < 0.0f)
        a = additive < 1 ? 1.0f : 0.0f;
    float c = b >= 0.0f ? a - b : a;
    if (c < MP_GEOMETRY_LOW_CLIPPING)
        return 0.0f;
    return c > 1.0f ? 1.0f : c;
}
#endif

float4 MP_calcGeometryMethodBlend(float4 color0, float4 colore, float opacity)
{
    return color0 + (colore - color0) * opacity;
}

float4 MP_calcGeometryMethod(float4 color0, float4 colore, int x, int y, int sizex, int sizey,
                             int idx, STRUCTTYPE struct Params* params)
{
    return MP_calcGeometryMethodBlend(color0, colore,
                                      MP_calcGeometryMethodOpacity(x, y, sizex, sizey, idx, params));
}

#ifdef CL_COMPILE_ALG_TONEMAPPING
/* The tone-mapping device functions live with the tone-mapping kernels. */
#endif

/* ------------------------------------------------------------------------
 * Samplers over unsigned 16-bit RGB (element index mad24(y, sizex, x) * 3).
 * All return the pixel / 65535.0 with a fourth component of 0.
 * ------------------------------------------------------------------------ */
float4 MP_load16(int x, int y, int sizex, __global const unsigned short* textur)
{
    int i = mad24(y, sizex, x) * 3;
    return (float4)((float)textur[i], (float)textur[i + 1], (float)textur[i + 2], 0.0f);
}

float4 MP_tex2D16intNoClip(int x, int y, int sizex, __global const unsigned short* textur)
{
    return MP_load16(x, y, sizex, textur) / 65535.0f;
}

float4 MP_tex2D16intClip(int x, int y, int sizex, int sizey, __global const unsigned short* textur)
{
    if (x < 0)
        x = 0;
    if (x >= sizex)
        x = sizex - 1;
    if (y < 0)
        y = 0;
    if (y >= sizey)
        y = sizey - 1;
    return MP_load16(x, y, sizex, textur) / 65535.0f;
}

float4 MP_tex2D16intSeemless(int x, int y, int sizex, int sizey,
                             __global const unsigned short* textur)
{
    if (x < 0)
        x += sizex;
    else if (x >= sizex)
        x -= sizex;
    return MP_load16(x, y, sizex, textur) / 65535.0f;
}

float4 MP_tex2D16intdiffNoClip(int x1, int y1, int x2, int y2, int sizex,
                               __global const unsigned short* textur)
{
    int i = mad24(y1, sizex, x1) * 3;
    int j = mad24(y2, sizex, x2) * 3;
    int4 d = (int4)((int)textur[i] - (int)textur[j], (int)textur[i + 1] - (int)textur[j + 1],
                    (int)textur[i + 2] - (int)textur[j + 2], 0);
    return convert_float4(d) / 65535.0f;
}

float4 MP_tex2D16intBilinear(float x, float y, int sizex, int sizey,
                             __global const unsigned short* textur)
{
    int x1 = (int)clamp(floor(x), 0.0f, (float)(sizex - 1));
    int x2 = (int)clamp(floor(x + 1.0f), 0.0f, (float)(sizex - 1));
    int y1 = (int)clamp(floor(y), 0.0f, (float)(sizey - 1));
    int y2 = (int)clamp(floor(y + 1.0f), 0.0f, (float)(sizey - 1));
    float dy = y - floor(y);
    float4 color1 = mix(MP_load16(x1, y1, sizex, textur), MP_load16(x1, y2, sizex, textur), dy);
    float4 color2 = mix(MP_load16(x2, y1, sizex, textur), MP_load16(x2, y2, sizex, textur), dy);
    return mix(color1, color2, x - floor(x)) / 65535.0f;
}

/* Point read that wraps the column by whole widths and clamps the row. */
float4 MP_tex2D16intForBilinearSeemless(int x, int y, int sizex, int sizey,
                                        __global const unsigned short* textur)
{
    x = x % sizex;
    if (x < 0)
        x += sizex;
    y = clamp(y, 0, sizey - 1);
    return MP_load16(x, y, sizex, textur);
}

/* Bilinear read that wraps the columns (panorama images). */
float4 MP_tex2D16intBilinearSeemless(float x, float y, int sizex, int sizey,
                                     __global const unsigned short* textur)
{
    int x1 = (int)floor(x);
    int yy = (int)floor(y);
    float dx = x - floor(x);
    float dy = y - floor(y);
    float4 c1 = mix(MP_tex2D16intForBilinearSeemless(x1, yy, sizex, sizey, textur),
                    MP_tex2D16intForBilinearSeemless(x1, yy + 1, sizex, sizey, textur), dy);
    float4 c2 = mix(MP_tex2D16intForBilinearSeemless(x1 + 1, yy, sizex, sizey, textur),
                    MP_tex2D16intForBilinearSeemless(x1 + 1, yy + 1, sizex, sizey, textur), dy);
    return mix(c1, c2, dx) / 65535.0f;
}

/* ------------------------------------------------------------------------
 * Kernels. Each is declared
 *   void __kernel MP_calcPixel<Name>(const uint sizex, const uint sizey,
 *       __global unsigned short* source, __global unsigned short* dest,
 *       STRUCTTYPE struct Params* params)
 * and kernels that may be switched off stand inside
 *   #ifndef CL_DISABLE_Pixel<Name> ... #endif
 * ------------------------------------------------------------------------ */

/* Re-exposure: every channel value v becomes (v / 65535)^E. */
void __kernel MP_calcPixelReExposePicture(const uint sizex, const uint sizey,
                                          __global unsigned short* source,
                                          __global unsigned short* dest,
                                          STRUCTTYPE struct Params* params)
{
    int x = get_global_id(0);
    int y = get_global_id(1);
    float vold = 1.0f / pow((1.0f - params->p[0][0]) + 0.5f, 1.3f);
    float vnew = pow((1.0f - params->p[1][0]) + 0.5f, 1.3f);
    float e = vold * vnew;
    int i = mad24(y, (int)sizex, x) * 3;
    for (int c = 0; c < 3; c++) {
        float v = pow((float)source[i + c] / 65535.0f, e);
        dest[i + c] = (unsigned short)(clamp(v, 0.0f, 1.0f) * 65535.0f);
    }
}

/* ------------------------------------------------------------------------
 * Shared pieces of the noise-reduction kernels: samples on the 0..1 scale
 * (16-bit value times the single-precision 1/65535), luminance, the final
 * blend (layer method of a layer row, then the geometry opacity) and the
 * store (clamped to 0..1, times 65535, truncated).
 * ------------------------------------------------------------------------ */
#define MP_INV65535 (1.0f / 65535.0f)

float4 MP_loadUnit(int x, int y, int sizex, __global const unsigned short* textur)
{
    return MP_load16(x, y, sizex, textur) * MP_INV65535;
}

float MP_lumUnit(float4 c, float4 lw)
{
    return lw.x * c.x + lw.y * c.y + lw.z * c.z;
}

float4 MP_lumWeights(STRUCTTYPE struct Params* params)
{
    return (float4)(params->lumr, params->lumg, params->lumb, 0.0f);
}

void MP_storeUnit(int x, int y, int sizex, __global unsigned short* dest, float4 v)
{
    /* fmax/fmin also turn a NaN into 0 */
    v = fmin(fmax(v, 0.0f), 1.0f) * 65535.0f;
    int i = mad24(y, sizex, x) * 3;
    dest[i] = (unsigned short)v.x;
    dest[i + 1] = (unsigned short)v.y;
    dest[i + 2] = (unsigned short)v.z;
}

void MP_copyPixel(int x, int y, int sizex, __global const unsigned short* source,
                  __global unsigned short* dest)
{
    int i = mad24(y, sizex, x) * 3;
    dest[i] = source[i];
    dest[i + 1] = source[i + 1];
    dest[i + 2] = source[i + 2];
}

/* Opacity of the geometry sets of row idx at (x, y): 1 without sets. */
float MP_denoiseGeometryOpacity(int x, int y, int sizex, int sizey, int idx,
                                STRUCTTYPE struct Params* params)
{
    if (params->geometry_needed <= 0)
        return 1.0f;
    return MP_calcGeometryMethodOpacity(x, y, sizex, sizey, idx, params);
}

/* Layer method trunc(p[lr][0]) with opacity p[lr][1] / 100, then the mix
 * with the source by the geometry opacity op. */
float4 MP_denoiseFinalBlend(float4 color0, float4 colore, float op, int lr,
                            STRUCTTYPE struct Params* params)
{
    colore = MP_calcLayerMethodOpacity(color0, colore, (int)params->p[lr][0],
                                       params->p[lr][1] * 0.01f);
    if (op < 1.0f)
        colore = MP_calcGeometryMethodBlend(color0, colore, op);
    return colore;
}

/* Share of the filtered colour: the curve at the pixel's luminance, from the
 * spline coefficients the scheduler put into the block. */
float4 MP_denoiseCurveMix(float4 color0, float4 colore, float lum0,
                          STRUCTTYPE struct Params* params)
{
    float v;
    SPLINECALL
    return color0 * (1.0f - v) + colore * v;
}

/* ------------------------------------------------------------------------
 * Median: the exact 3 x 3 median of each channel (19 exchanges that leave
 * the smaller value first, element 4 is the median), mixed with the pixel
 * by the strength p[0][0]; curve row 1, layer row 2, geometry row 3.
 * Rows beyond the edges repeat the edge row; columns are clamped, or
 * wrapped in panorama mode.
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

void __kernel MP_calcPixelDeNoiseMedian(const uint sizex, const uint sizey,
                                        __global unsigned short* source,
                                        __global unsigned short* dest,
                                        STRUCTTYPE struct Params* params)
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
        float s = params->p[0][0];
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

int MP_denoiseLumQuality(STRUCTTYPE struct Params* params)
{
    float q = params->p[1][0] * 9.0f + 0.1f;
    if (!(q > 0.0f))
        return 0;
    return q < 9.0f ? (int)q : 9;
}

/* h = 0.000001 + f x s^2 x pf x (1 - sqrt(1 - pf)): f is 0.09 for the
 * luminance filter, 0.27 for the chrominance filter and 0.2 for the
 * sharpen kernels. */
float MP_nlmStrength(float factor, STRUCTTYPE struct Params* params)
{
    float pf = clamp(params->previewscalingfactor, 0.0f, 1.0f);
    float s = params->p[0][0];
    float nf = (s != 0.0f ? MYPOW(fabs(s), 2.0f) : 0.0f) * pf;
    return 0.000001f + factor * nf * (1.0f - sqrt(1.0f - pf));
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
                     float factor, int mode, STRUCTTYPE struct Params* params)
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
        float hs = MP_nlmStrength(factor, params);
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

/* The work-item's pixel of a luminance non-local-means kernel. */
void MP_denoiseLumKernel(int variant, float factor, int mode, uint sizex, uint sizey,
                         __global const unsigned short* source, __global unsigned short* dest,
                         STRUCTTYPE struct Params* params)
{
    int x = get_global_id(0);
    int y = get_global_id(1);
    if (x >= (int)sizex || y >= (int)sizey)
        return;
    int q = MP_denoiseLumQuality(params);
    int d = variant == MP_LUM_HD ? qkerneltab[q] : (variant == MP_LUM_ITERHD ? DN_K1 : DN_K3);
    int L = variant == MP_LUM_UHD ? q + 11 : qsearchtab[q];
    int layerRow = variant == MP_LUM_ITERHD ? 4 : 3;
    MP_denoiseLumHD(x, y, (int)sizex, (int)sizey, source, dest, d, L, layerRow, layerRow + 1,
                    factor, mode, params);
}

#ifndef CL_DISABLE_PixelDeNoiseLumHD
/* Patch radius 1 at the two lowest qualities, else 2; search radius q + 1;
 * curve row 2, layer row 3, geometry row 4. */
void __kernel MP_calcPixelDeNoiseLumHD(const uint sizex, const uint sizey,
                                       __global unsigned short* source,
                                       __global unsigned short* dest,
                                       STRUCTTYPE struct Params* params)
{
    MP_denoiseLumKernel(MP_LUM_HD, 0.09f, MP_NLM_DENOISE, sizex, sizey, source, dest, params);
}
#endif

#ifndef CL_DISABLE_PixelDeNoiseLumIterHD
/* Patch radius 1 at every quality, search radius q + 1; row 2 is the
 * caller's pass count; curve row 3, layer row 4, geometry row 5. */
void __kernel MP_calcPixelDeNoiseLumIterHD(const uint sizex, const uint sizey,
                                           __global unsigned short* source,
                                           __global unsigned short* dest,
                                           STRUCTTYPE struct Params* params)
{
    MP_denoiseLumKernel(MP_LUM_ITERHD, 0.09f, MP_NLM_DENOISE, sizex, sizey, source, dest, params);
}
#endif

#ifndef CL_DISABLE_PixelDeNoiseLumUHD
/* Patch radius 2 at every quality, search radius q + 11; curve row 2, layer
 * row 3, geometry row 4. */
void __kernel MP_calcPixelDeNoiseLumUHD(const uint sizex, const uint sizey,
                                        __global unsigned short* source,
                                        __global unsigned short* dest,
                                        STRUCTTYPE struct Params* params)
{
    MP_denoiseLumKernel(MP_LUM_UHD, 0.09f, MP_NLM_DENOISE, sizex, sizey, source, dest, params);
}
#endif

#ifndef CL_DISABLE_PixelHDLumSharpen
/* The luminance estimate of DeNoiseLumHD with h factor 0.2, the pixel pushed
 * away from it once; curve row 2, layer row 3, geometry row 4. */
void __kernel MP_calcPixelHDLumSharpen(const uint sizex, const uint sizey,
                                       __global unsigned short* source,
                                       __global unsigned short* dest,
                                       STRUCTTYPE struct Params* params)
{
    MP_denoiseLumKernel(MP_LUM_HD, 0.2f, MP_NLM_SHARPEN, sizex, sizey, source, dest, params);
}
#endif

#ifndef CL_DISABLE_PixelUHDLumSharpen
/* The same with patch radius 2 and search radius q + 11. */
void __kernel MP_calcPixelUHDLumSharpen(const uint sizex, const uint sizey,
                                        __global unsigned short* source,
                                        __global unsigned short* dest,
                                        STRUCTTYPE struct Params* params)
{
    MP_denoiseLumKernel(MP_LUM_UHD, 0.2f, MP_NLM_SHARPEN, sizex, sizey, source, dest, params);
}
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
        int q = MP_denoiseLumQuality(params);
        int K = qkerneltab[q], L = qsearchtab[q];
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
        float hs = MP_nlmStrength(factor, params);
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
void __kernel MP_calcPixelDeNoiseHD(const uint sizex, const uint sizey,
                                    __global unsigned short* source,
                                    __global unsigned short* dest,
                                    STRUCTTYPE struct Params* params)
{
    int x = get_global_id(0);
    int y = get_global_id(1);
    if (x < (int)sizex && y < (int)sizey)
        MP_denoiseChromaHD(x, y, (int)sizex, (int)sizey, source, dest, 0.27f, MP_NLM_DENOISE,
                           params);
}
#endif

#ifndef CL_DISABLE_PixelHDSharpen
/* Each channel pushed away from its own estimate once; h factor 0.2. */
void __kernel MP_calcPixelHDSharpen(const uint sizex, const uint sizey,
                                    __global unsigned short* source,
                                    __global unsigned short* dest,
                                    STRUCTTYPE struct Params* params)
{
    int x = get_global_id(0);
    int y = get_global_id(1);
    if (x < (int)sizex && y < (int)sizey)
        MP_denoiseChromaHD(x, y, (int)sizex, (int)sizey, source, dest, 0.2f, MP_NLM_SHARPEN,
                           params);
}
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

/* Kernel size k and step n: k = trunc(p0 x scale x f x u); ColorClouds,
 * Banding and Flatten step with the block's loop step and cut k to a
 * multiple of it; DeNoiseColor steps by 4, or by k below 4. */
int2 MP_bilateralSizeStep(float scale, bool colourRule, STRUCTTYPE struct Params* params)
{
    float kf = params->p[0][0] * scale * params->previewscalingfactor *
               params->unit_kernel_multiplier;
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
    float strength = clamp(params->p[1][0], 0.0f, 1.0f);
    int2 kn = MP_bilateralSizeStep(scale, kind == 2, params);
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
void __kernel MP_calcPixelColorClouds(const uint sizex, const uint sizey,
                                      __global unsigned short* source,
                                      __global unsigned short* dest,
                                      STRUCTTYPE struct Params* params)
{
    int x = get_global_id(0);
    int y = get_global_id(1);
    if (x < (int)sizex && y < (int)sizey)
        MP_bilateral(0, (float)MP_MAX_BL_KERNELSIZE, x, y, (int)sizex, (int)sizey, source, dest,
                     params);
}
#endif

#ifndef CL_DISABLE_PixelDeNoiseBanding
/* The same mix with another exponent and without the luminance rescale. */
void __kernel MP_calcPixelDeNoiseBanding(const uint sizex, const uint sizey,
                                         __global unsigned short* source,
                                         __global unsigned short* dest,
                                         STRUCTTYPE struct Params* params)
{
    int x = get_global_id(0);
    int y = get_global_id(1);
    if (x < (int)sizex && y < (int)sizey)
        MP_bilateral(1, (float)MP_MAX_BL_KERNELSIZE, x, y, (int)sizex, (int)sizey, source, dest,
                     params);
}
#endif

#ifndef CL_DISABLE_PixelDeNoiseColor
/* The average colour at the pixel's own luminance, by the strength. */
void __kernel MP_calcPixelDeNoiseColor(const uint sizex, const uint sizey,
                                       __global unsigned short* source,
                                       __global unsigned short* dest,
                                       STRUCTTYPE struct Params* params)
{
    int x = get_global_id(0);
    int y = get_global_id(1);
    if (x < (int)sizex && y < (int)sizey)
        MP_bilateral(2, (float)MP_MAX_DN_KERNELSIZE / 3.0f, x, y, (int)sizex, (int)sizey, source,
                     dest, params);
}
#endif

#ifndef CL_DISABLE_PixelDeNoiseFlatten
/* The pixel scaled so that its luminance moves toward the footprint's plain
 * mean luminance where the footprint is flat; colour ratios are kept. */
void __kernel MP_calcPixelDeNoiseFlatten(const uint sizex, const uint sizey,
                                         __global unsigned short* source,
                                         __global unsigned short* dest,
                                         STRUCTTYPE struct Params* params)
{
    int x = get_global_id(0);
    int y = get_global_id(1);
    if (x < (int)sizex && y < (int)sizey)
        MP_bilateral(3, (float)MP_MAX_DN_KERNELSIZE, x, y, (int)sizex, (int)sizey, source, dest,
                     params);
}
#endif

/* ------------------------------------------------------------------------
 * Colour-selective smoothing: the edge-preserving mean of the ColorClouds
 * footprint (range weight 1 / (|d| + 0.05)), held back by the weighted mean
 * of |d|^e (e from the sharpness row 1), kept by the 24th power of how well
 * the footprint's colour direction matches the target colour p[2][2..4].
 * Layer row 3, geometry row 4; no curve.
 * ------------------------------------------------------------------------ */
float4 MP_colorSmoothEffect(float4 color0, struct BilateralSums s,
                            STRUCTTYPE struct Params* params)
{
    if (!(s.w > 0.0f))
        return color0;
    float detail = s.d / s.w;
    float4 sc = s.c / s.w * (1.0f - detail) + color0 * detail;
    STRUCTTYPE const float* target = &params->p[2][2];
    float3 ut = normalize((float3)(target[0], target[1], target[2]) + MP_EPSILON);
    /* the direction of the weighted sums in 16-bit units */
    float3 uf = normalize(s.c.xyz * 65535.0f + MP_EPSILON);
    float3 d = fabs(ut - uf);
    float hue = MP_powUnit(1.0f - (d.x + d.y + d.z) * 0.33333f, 24.0f);
    return sc * hue + color0 * (1.0f - hue);
}

#ifndef CL_DISABLE_PixelColorSmooth
void __kernel MP_calcPixelColorSmooth(const uint sizex, const uint sizey,
                                      __global unsigned short* source,
                                      __global unsigned short* dest,
                                      STRUCTTYPE struct Params* params)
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
    float e = (clamp(params->p[1][0], 0.0f, 1.0f) * 0.999f + 0.001f) * 2.0f;
    int2 kn = MP_bilateralSizeStep((float)MP_MAX_BL_KERNELSIZE, false, params);
    struct BilateralSums s = MP_bilateralSums(x, y, w, h, source, kn.x, kn.y, lum0,
                                              MP_BILATERAL_RANGE_SMOOTH, e, params);
    float4 r = MP_colorSmoothEffect(color0, s, params);
    r = MP_denoiseFinalBlend(color0, r, op, 3, params);
    r.w = 0.0f;
    MP_storeUnit(x, y, w, dest, r);
}
#endif
