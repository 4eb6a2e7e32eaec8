// Shared pieces of the RAW chain tests: the all-neutral value block and a
// crop of the test photograph loaded as an exposure.
#pragma once

#include "ModelTestSupport.h"

#include "model/CExposure.h"
#include "model/RawAdjustChain.h"

#include <gtest/gtest.h>

namespace ModelTest {

inline SRawValueBlock neutralBlock()
{
    SRawValueBlock b;
    for (int id = 0; id < eRAW_FLOAT_VALUE_COUNT; ++id)
        b.setValue(ERawModuleFloatValue(id), rawNeutralValue(ERawModuleFloatValue(id)));
    return b;
}

// The photograph's part (left, top) .. (right, bottom) as the exposure's image.
inline void loadPhotoCrop(CExposure& exposure, int left, int top, int right, int bottom)
{
    Bitmap photo(FreeImage_Load(FIF_PNG, MP_TEST_DATA_DIR "/coffee.png", 0));
    ASSERT_TRUE(photo);
    Bitmap crop(FreeImage_Copy(photo.get(), left, top, right, bottom));
    ASSERT_TRUE(exposure.SetImage("kaffee.png", crop.get()));
    ASSERT_TRUE(exposure.Load(FreeImage_Clone(crop.get()), -1.0f));
}

}  // namespace ModelTest
