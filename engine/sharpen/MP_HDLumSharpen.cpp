// Entries and band workers of the luminance HD, UHD and detail-masked
// sharpen.
//
// Controls of HD and UHD: row 0 "Stärke", row 1 "Qualität", curve row 2,
// layer row 3, geometry row 4. The masked sharpen has the rows of the
// masked noise reduction (curve row 7, layer row 8, geometry row 9).
#include "MP_HDLumSharpen.h"

#include "MP_Kernels.h"
#include "MP_Maths.h"
#include "denoise/MP_LumHDRows.h"
#include "denoise/MP_MaskDeNoiseLumHD.h"

namespace {

using SHD = SLumHDControls;
constexpr SDeNoiseLumSettings kSettings[2] = {
    {SHD::kCurveRow, 3, SHD::kGeometryRow, {1, 1, 2, 2, 2, 2, 2, 2, 2, 2}, 1, 1},
    {SHD::kCurveRow, 3, SHD::kGeometryRow, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, 11, 1},
};

const SLumHDPassSet kPasses = {MP_calcPixelHDLumSharpen_Lut, MP_calcPixelHDLumSharpen_Rows1,
                               MP_calcPixelHDLumSharpen_Rows2, MP_calcPixelHDLumSharpen_Rows4,
                               MP_calcPixelHDLumSharpen_Rows5};

const SLumHDPassSet kMaskPasses = {MP_calcPixelMaskHDLumSharpen_Lut, MP_calcPixelHDLumSharpen_Rows1,
                                   MP_calcPixelHDLumSharpen_Rows2, MP_calcPixelHDLumSharpen_Rows4,
                                   MP_calcPixelHDLumSharpen_Rows5};

}  // namespace

const SDeNoiseLumSettings& MP_GetHDLumSharpenSettings(EHDLumSharpenVariant v)
{
    return kSettings[MP_ClampI(int32_t(v), 0, 1)];
}

void MP_calcPixelHDLumSharpen_Rows1(TaskFuncParams t)
{
    MP_LumHDBandRows<1, true, MP_LUMHD_SHARPEN>(t);
}
void MP_calcPixelHDLumSharpen_Rows2(TaskFuncParams t)
{
    MP_LumHDBandRows<2, true, MP_LUMHD_SHARPEN>(t);
}
void MP_calcPixelHDLumSharpen_Rows4(TaskFuncParams t)
{
    MP_LumHDBandRows<1, false, MP_LUMHD_SHARPEN>(t);
}
void MP_calcPixelHDLumSharpen_Rows5(TaskFuncParams t)
{
    MP_LumHDBandRows<2, false, MP_LUMHD_SHARPEN>(t);
}

int32_t MP_calcPixelHDLumSharpen(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                 int32_t, MP_Params* p)
{
    return MP_RunLumHDKernel(kSettings[MP_HDLUMSHARPEN_HD], kPasses, w, h, src, dst, p);
}

int32_t MP_calcPixelUHDLumSharpen(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                  int32_t, MP_Params* p)
{
    return MP_RunLumHDKernel(kSettings[MP_HDLUMSHARPEN_UHD], kPasses, w, h, src, dst, p);
}

int32_t MP_calcPixelMaskHDLumSharpen(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                     int32_t, MP_Params* p)
{
    return MP_RunMaskedLumHD(kMaskPasses, w, h, src, dst, p);
}
