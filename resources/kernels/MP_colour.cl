/*
 * Mireval OpenCL program: colour and tonal kernels.
 */

/* Re-exposure's controls as the CPU kernel reads them
 * (MP_ReadReExposePictureControls): both positions as given. */
struct ReExposePictureControls {
    float present;
    float wanted;
};

struct ReExposePictureControls MP_readReExposePictureControls(STRUCTTYPE struct Params* params)
{
    struct ReExposePictureControls c;
    c.present = params->p[0][0];
    c.wanted = params->p[1][0];
    return c;
}

/* Re-exposure: every channel value v becomes (v / 65535)^E. */
MP_KERNEL(ReExposePicture)
{
    int x = get_global_id(0);
    int y = get_global_id(1);
    struct ReExposePictureControls k = MP_readReExposePictureControls(params);
    float vold = 1.0f / pow((1.0f - k.present) + 0.5f, 1.3f);
    float vnew = pow((1.0f - k.wanted) + 0.5f, 1.3f);
    float e = vold * vnew;
    int i = mad24(y, (int)sizex, x) * 3;
    for (int c = 0; c < 3; c++) {
        float v = pow((float)source[i + c] / 65535.0f, e);
        dest[i + c] = (unsigned short)(clamp(v, 0.0f, 1.0f) * 65535.0f);
    }
}

/* Synthetic exposure's controls as the CPU kernel reads them
 * (MP_ReadSyntheticExposePictureControls): the position as given. */
struct SyntheticExposePictureControls {
    float position;
};

struct SyntheticExposePictureControls
MP_readSyntheticExposePictureControls(STRUCTTYPE struct Params* params)
{
    struct SyntheticExposePictureControls c;
    c.position = params->p[0][0];
    return c;
}

/* Synthetic exposure at position u (0.5 neutral): every colour is
 * multiplied by lum^(vex - 1) of its own luminance and lifted by vadd. */
void MP_syntheticExposePixel(int x, int y, int w, __global const unsigned short* source,
                             __global unsigned short* dest, STRUCTTYPE struct Params* params)
{
    float u = MP_readSyntheticExposePictureControls(params).position;
    float g = u > 0.5f ? (u - 0.5f) * 2.0f : (0.5f - u) * 2.0f;
    float vex = u > 0.5f ? 1.0f / (1.0f + 2.0f * g) : 1.0f + 2.0f * g;
    float vadd = u > 0.5f ? 0.5f * g : -0.125f * g;
    float4 c = MP_loadUnit(x, y, w, source);
    /* held to 1 like the CPU kernel's table, whose last entry is lum 1 */
    float lum0 = fmin(MP_lumUnit(c, MP_lumWeights(params)) + 0.001f, 1.0f);
    float v = pow(lum0, vex - 1.0f);
    MP_storeUnit(x, y, w, dest, c * v + vadd);
}

MP_PIXEL_KERNEL(SyntheticExposePicture, MP_syntheticExposePixel(x, y, w, source, dest, params))

/* Black and white point stretch between the block's lummin and lummax, per
 * channel and without a table: clamp((c / 65535 - lummin) x f, 0, 1),
 * f = 1 / (lummax - lummin), or 1 when that is not above 0. A NaN point
 * gives 0, as in the CPU kernel's table. */
void MP_bwpointPixel(int x, int y, int w, __global const unsigned short* source,
                     __global unsigned short* dest, STRUCTTYPE struct Params* params)
{
    float black = params->lummin;
    float d = params->lummax - black;
    float f = d > 0.0f ? 1.0f / d : 1.0f;
    int i = mad24(y, w, x) * 3;
    for (int c = 0; c < 3; c++) {
        float v = ((float)source[i + c] * MP_INV65535 - black) * f;
        v = v > 0.0f ? fmin(v, 1.0f) : 0.0f;
        dest[i + c] = (unsigned short)(v * 65535.0f);
    }
}

MP_PIXEL_KERNEL(bwpoint, MP_bwpointPixel(x, y, w, source, dest, params))
