/*
 * Mireval OpenCL program, common part: switches, constants, the parameter
 * block, splines, layer and geometry blending, samplers, the unit-scale
 * loads and stores and the final blend.
 *
 * The program is this file followed by the family files (MP_<family>.cl,
 * in the order OpenCLManager::programSource lists them), all built at
 * start-up as one text with a prologue of #define lines in front (feature
 * switches and the CL_DISABLE_Pixel<Name> lines of the kernels that stay on
 * the CPU). One work item computes one pixel: x = get_global_id(0),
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
 * Kernels. Each is declared through MP_KERNEL(Name), which gives
 *   void __kernel MP_calcPixel<Name>(const uint sizex, const uint sizey,
 *       __global unsigned short* source, __global unsigned short* dest,
 *       STRUCTTYPE struct Params* params)
 * A kernel whose work item only computes its pixel inside the image is one
 * line: MP_PIXEL_KERNEL(Name, call), where the call may use x, y, w and h.
 * Kernels that may be switched off stand inside
 *   #ifndef CL_DISABLE_Pixel<Name> ... #endif
 * ------------------------------------------------------------------------ */
#define MP_KERNEL(Name)                                                         \
    void __kernel MP_calcPixel##Name(const uint sizex, const uint sizey,        \
                                     __global unsigned short* source,           \
                                     __global unsigned short* dest,             \
                                     STRUCTTYPE struct Params* params)

#define MP_PIXEL_KERNEL(Name, ...)                                              \
    MP_KERNEL(Name)                                                             \
    {                                                                           \
        int x = get_global_id(0);                                               \
        int y = get_global_id(1);                                               \
        int w = (int)sizex, h = (int)sizey;                                     \
        if (x < w && y < h)                                                     \
            __VA_ARGS__;                                                        \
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
