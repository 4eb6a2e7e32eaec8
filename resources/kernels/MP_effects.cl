/*
 * Mireval OpenCL program: artistic effect kernels.
 */

/* ------------------------------------------------------------------------
 * Colour-space conversion: out = B (A c) with the channels c on 0..1, A in
 * p[3][0..8] and B in p[4][0..8] (row by row), in floating point; written
 * as the truncation of the clamped result times 65535.
 * ------------------------------------------------------------------------ */
#ifndef CL_DISABLE_PixelColorSpaceConversion
MP_KERNEL(ColorSpaceConversion)
{
    int x = get_global_id(0);
    int y = get_global_id(1);
    if (x >= (int)sizex || y >= (int)sizey)
        return;
    int i = mad24(y, (int)sizex, x) * 3;
    float3 c = (float3)(source[i], source[i + 1], source[i + 2]) / 65535.0f;
    float xyz[3];
    for (int k = 0; k < 3; k++)
        xyz[k] = params->p[3][3 * k] * c.x + params->p[3][3 * k + 1] * c.y +
                 params->p[3][3 * k + 2] * c.z;
    for (int k = 0; k < 3; k++) {
        float v = params->p[4][3 * k] * xyz[0] + params->p[4][3 * k + 1] * xyz[1] +
                  params->p[4][3 * k + 2] * xyz[2];
        dest[i + k] = (unsigned short)(clamp(v, 0.0f, 1.0f) * 65535.0f);
    }
}
#endif
