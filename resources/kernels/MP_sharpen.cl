/*
 * Mireval OpenCL program: sharpen kernels built on the non-local-means
 * estimates of MP_denoise.cl.
 */

#ifndef CL_DISABLE_PixelHDLumSharpen
/* The luminance estimate of DeNoiseLumHD with h factor 0.2, the pixel pushed
 * away from it once; curve row 2, layer row 3, geometry row 4. */
MP_PIXEL_KERNEL(HDLumSharpen,
                MP_denoiseLumPixel(MP_LUM_HD, 0.2f, MP_NLM_SHARPEN, x, y, w, h,
                                   source, dest, params))
#endif

#ifndef CL_DISABLE_PixelUHDLumSharpen
/* The same with patch radius 2 and search radius q + 11. */
MP_PIXEL_KERNEL(UHDLumSharpen,
                MP_denoiseLumPixel(MP_LUM_UHD, 0.2f, MP_NLM_SHARPEN, x, y, w, h,
                                   source, dest, params))
#endif

#ifndef CL_DISABLE_PixelHDSharpen
/* Each channel pushed away from its own estimate once; h factor 0.2. */
MP_PIXEL_KERNEL(HDSharpen,
                MP_denoiseChromaHD(x, y, w, h, source, dest, 0.2f, MP_NLM_SHARPEN, params))
#endif
