// Chrominance HD sharpen: the entry steps of the chrominance denoise with
// band workers that output 2 c0 - m instead of the estimate m.
#include "MP_HDSharpen.h"

#include "MP_Kernels.h"
#include "denoise/MP_ChromaHDRows.h"
#include "denoise/MP_DeNoiseHD.h"

void MP_calcPixelHDSharpen_Rows1(TaskFuncParams t)
{
    MP_ChromaHDBandRows(t, MP_CHROMAHD_SHARPEN, true);
}

void MP_calcPixelHDSharpen_Rows2(TaskFuncParams t)
{
    MP_ChromaHDBandRows(t, MP_CHROMAHD_SHARPEN, false);
}

int32_t MP_calcPixelHDSharpen(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t, int32_t,
                              MP_Params* p)
{
    return MP_RunChromaHD(w, h, src, dst, p, MP_calcPixelHDSharpen_Rows1,
                          MP_calcPixelHDSharpen_Rows2);
}
