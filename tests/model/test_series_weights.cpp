/*
 * Checks the exposure series' weighting, deghosting and latitude steps on small synthetic members.
 * The fixture fills a series with identical gradient bitmaps and then calls UpdateMaster. Each
 * test then overwrites member pixels with flat grey values, so the result of the series call can
 * be predicted. Tests read and change member images and weights through public fields directly, so
 * fill must run before any member is touched. One test builds batch exposures instead, to see how
 * the series scores a candidate file.
 */
#include "ModelTestSupport.h"

#include "model/CExposureBatch.h"
#include "model/CExposureSeries.h"

#include "MP_State.h"
#include "image/MP_Statistics.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ModelTest;

namespace {

// Wraps a bitmap as a member description under a fixed folder, taking the raw pixel pointer out of
// the Bitmap with release().
SExp exp(const char* name, Bitmap bitmap) { return SExp{QString("/fotos/") + name, bitmap.release(), -1.0f}; }

// Both images of a member set to one grey value.
void setGrey(CExposure* e, uint16_t v)
{
    // Each image holds width × height × 3 samples. Full and preview buffers are separate, so both
    // are overwritten to keep their means in step.
    std::fill(e->m_pImage, e->m_pImage + size_t(e->m_iWidth) * e->m_iHeight * 3, v);
    std::fill(e->m_pPreviewImage, e->m_pPreviewImage + size_t(e->m_iPreviewWidth) * e->m_iPreviewHeight * 3, v);
}

float previewMean(const CExposure* e)
{
    // Only the preview is measured, which is why setGrey must also write the preview buffer.
    return MP_GetMeanLuminance(float(e->m_iPreviewWidth), float(e->m_iPreviewHeight), e->m_pPreviewImage);
}

struct SeriesWeights : ::testing::Test
{
    FakeHost host;
    CExposureSeries series;
    // Adds members named b0.tif, b1.tif and so on, each a 300×260 gradient. UpdateMaster runs only
    // once all of them are present.
    void fill(int members)
    {
        for (int i = 0; i < members; ++i)
            series.AddExposure(exp(("b" + std::to_string(i) + ".tif").c_str(), gradientBitmap(300, 260)));
        series.UpdateMaster();
    }
};

}  // namespace

TEST_F(SeriesWeights, Presets)
{
    fill(3);
    // 0.4 and 0.9 as the engine measures (each weight taken in steps of 1/256)
    setGrey(series.m_Exposures[0], 26317);
    setGrey(series.m_Exposures[1], 59213);
    for (CExposure* e : series.m_Exposures)
        e->GlobalWeight = 0.3f;
    // Preset 0 leaves the weights as they are, so the 0.3 set above survives.
    series.CalcGlobalWeights(0);
    EXPECT_EQ(series.m_Exposures[0]->GlobalWeight, 0.3f);
    // Preset 1 gives every member 0.5, whatever its brightness.
    series.CalcGlobalWeights(1);
    for (const CExposure* e : series.m_Exposures)
        EXPECT_EQ(e->GlobalWeight, 0.5f);
    // Preset 2 puts the 0.4 member near 1 and the 0.9 member near 1 − √0.5 ≈ 0.293. The tolerances
    // cover the 1/256 steps.
    series.CalcGlobalWeights(2);
    EXPECT_NEAR(series.m_Exposures[0]->GlobalWeight, 1.0f, 0.01f);
    EXPECT_NEAR(series.m_Exposures[1]->GlobalWeight, 1.0f - std::sqrt(0.5f), 0.005f);
    // Presets 3 and 4 are only checked for shape: the master weighs exactly 1 and every weight
    // stays within 0 to 1.
    for (int preset : {3, 4}) {
        series.CalcGlobalWeights(preset);
        EXPECT_EQ(series.m_pMaster->GlobalWeight, 1.0f) << preset;
        for (const CExposure* e : series.m_Exposures)
            EXPECT_TRUE(e->GlobalWeight >= 0.0f && e->GlobalWeight <= 1.0f);
    }
    series.CalcGlobalWeights(5);  // position: the master gets 1
    EXPECT_EQ(series.m_pMaster->GlobalWeight, 1.0f);
    series.CalcGlobalWeights(7);  // inverse luminance: the brightest weighs least
    EXPECT_LT(series.m_Exposures[1]->GlobalWeight, series.m_Exposures[0]->GlobalWeight);
}

TEST_F(SeriesWeights, DeghostRadiiAndClearing)
{
    // With the third argument at 1 the radius is 3000 × 0.02 × 0.48 − 1 = 27.8. At 0 it is 3000 ×
    // 0.5 × 0.48 − 1 = 719. The height 2000 appears in neither expected value.
    EXPECT_FLOAT_EQ(CExposureSeries::deghostRadius(3000, 2000, 1.0f), 3000 * (0.5f - 0.48f) * 0.48f - 1.0f);
    EXPECT_FLOAT_EQ(CExposureSeries::deghostRadius(3000, 2000, 0.0f), 3000 * 0.5f * 0.48f - 1.0f);
    fill(2);
    // Cell 7 is marked in both maps, to see that clearing reaches the full map and the preview map
    // alike.
    series.m_Exposures[1]->m_pCorrectionMap[7] = 99;
    series.m_Exposures[1]->m_pPreviewCorrectionMap[7] = 99;
    series.ClearCorrectionMaps();
    EXPECT_EQ(series.m_Exposures[1]->m_pCorrectionMap[7], 0);
    EXPECT_EQ(series.m_Exposures[1]->m_pPreviewCorrectionMap[7], 0);
    series.AutoDeghost(0.5f);  // identical members: nothing to mark
    EXPECT_EQ(series.m_Exposures[1]->m_pCorrectionMap[7], 0);
}

TEST_F(SeriesWeights, OptimisationNeedsThreeAndRestoresTheTimingLog)
{
    // The timing log is switched on first, so the test can see that OptimizeLatitude puts the
    // switch back to what it found.
    MP_SetTimingLog(1);
    fill(2);
    setGrey(series.m_Exposures[0], 20000);
    setGrey(series.m_Exposures[1], 40000);
    // Two members are below the three the optimisation needs, so both images keep their grey
    // values.
    series.OptimizeLatitude();
    EXPECT_EQ(series.m_Exposures[0]->m_pImage[0], 20000);  // two exposures: measured, unchanged
    EXPECT_EQ(series.m_Exposures[1]->m_pPreviewImage[0], 40000);
    EXPECT_EQ(MP_GetTimingLog(), 1);
    // Repeating the call with the switch off shows that the restore follows the earlier value
    // instead of forcing a fixed one.
    MP_SetTimingLog(0);
    series.OptimizeLatitude();
    EXPECT_EQ(MP_GetTimingLog(), 0);  // the switch it found
}

// 0.45 .. 0.5 is widened to 0.45^1.667 .. 0.5^0.6 and the three spread over it.
TEST_F(SeriesWeights, OptimisationWidensANarrowRange)
{
    fill(3);
    const uint16_t values[3] = {29491, 30800, 32768};  // 0.45, 0.47, 0.5
    for (int i = 0; i < 3; ++i)
        setGrey(series.m_Exposures[size_t(i)], values[i]);
    // The bounds come from the measured preview means before the call, so rounding grey values
    // into luminance cannot shift them. They come to roughly lo ≈ 0.26 and hi ≈ 0.66.
    const float lo = std::pow(previewMean(series.m_Exposures[0]), 1.0f / 0.6f);
    const float hi = std::pow(previewMean(series.m_Exposures[2]), 0.6f);
    series.OptimizeLatitude();
    EXPECT_NEAR(previewMean(series.m_Exposures[0]), lo, 0.02f);
    // The middle member sits 0.5^1.7 ≈ 0.31 of the way from lo to hi, about 0.39. Its place is
    // bent by the exponent, not kept linear.
    EXPECT_NEAR(previewMean(series.m_Exposures[1]), lo + (hi - lo) * std::pow(0.5f, 1.7f), 0.02f);
    EXPECT_NEAR(previewMean(series.m_Exposures[2]), hi, 0.02f);
}

// The batch window's groups are series of batch exposures.
TEST_F(SeriesWeights, MatchScoreNeedsTheSameKindOfFile)
{
    Bitmap same = gradientBitmap(300, 260);
    // Both members are .tif files made from the same bitmap, so the candidates below differ from
    // them only in extension.
    for (const char* name : {"/fotos/a.tif", "/fotos/b.tif"}) {
        auto* member = new CExposureBatch;
        ASSERT_TRUE(member->SetImage(name, same.get()));
        ASSERT_TRUE(member->Load(same.get(), -1.0f));
        series.AddBatchExposure(member);
    }
    CExposureBatch jpeg, tiff;
    ASSERT_TRUE(jpeg.SetImage("/fotos/neu.jpg", same.get()));
    ASSERT_TRUE(jpeg.Load(same.get(), -1.0f));
    ASSERT_TRUE(tiff.SetImage("/fotos/neu.tif", same.get()));
    ASSERT_TRUE(tiff.Load(same.get(), -1.0f));
    // The jpeg candidate has the same pixels yet scores exactly 0, so file kind alone rules it
    // out. The tif candidate scores above 0.9.
    EXPECT_EQ(series.MatchScore(&jpeg), 0.0f);
    EXPECT_GT(series.MatchScore(&tiff), 0.9f);
}
