// Channel views of a processed result (in place, RGB48): luminance,
// chromaticity, one colour channel, or the amplified difference to the
// original. Row tasks over the whole width.
#pragma once

#include "MP_Core.h"

#include <cstdint>

enum EChannelView : int32_t {
    eCHANNELVIEW_IMAGE = 0,
    eCHANNELVIEW_LUMINANCE = 1,
    eCHANNELVIEW_CHROMATICITY = 2,
    eCHANNELVIEW_RED = 3,
    eCHANNELVIEW_GREEN = 4,
    eCHANNELVIEW_BLUE = 5,
    eCHANNELVIEW_DIFFERENCE = 6
};

void MP_UI_ShowLuminance(uint16_t* image, int32_t width, int32_t height);
void MP_UI_ShowChromaticity(uint16_t* image, int32_t width, int32_t height);
void MP_UI_ShowRedChannel(uint16_t* image, int32_t width, int32_t height);
void MP_UI_ShowGreenChannel(uint16_t* image, int32_t width, int32_t height);
void MP_UI_ShowBlueChannel(uint16_t* image, int32_t width, int32_t height);
// Mid-grey where equal; amplification 0..1 (clamped) sharpens small
// differences. Overwrites the display gamma table.
void MP_UI_ShowDifference(uint16_t* result, const uint16_t* original, int32_t width, int32_t height,
                          float amplification);

// Row and table workers.
void MP_UI_ShowLuminance_Rows(TaskFuncParams t);
void MP_UI_ShowChromaticity_Rows(TaskFuncParams t);
void MP_UI_ShowChannel_Rows(TaskFuncParams t);
void MP_UI_ShowDifference_Table(TaskFuncParams t);
void MP_UI_ShowDifference_Rows(TaskFuncParams t);
