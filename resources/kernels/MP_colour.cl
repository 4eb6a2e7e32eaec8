/*
 * Mireval OpenCL program: colour and tonal kernels.
 */

/* Re-exposure: every channel value v becomes (v / 65535)^E. */
MP_KERNEL(ReExposePicture)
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
