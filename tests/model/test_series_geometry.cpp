/*
 * Tests whole-series geometry and naming on CExposureSeries. Quarter turns, mirror and flip are
 * checked against a raw copy of one member's pixels, and a crop is checked across every member.
 * Camera text and proposed result names are checked from members built by hand. The fixture tests
 * get a fresh host and kernel recorder each, while the SeriesNames tests make their own host.
 */
#include "ModelTestSupport.h"

#include "model/CExposureSeries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace ModelTest;

namespace {

// Builds an input under the "/fotos/" path and hands the bitmap over through release(), so the
// series receives the raw pointer.
SExp exp(const char* name, Bitmap bitmap) { return SExp{QString("/fotos/") + name, bitmap.release(), -1.0f}; }

struct SeriesGeometry : ::testing::Test
{
    FakeHost host;
    KernelRecorder kernels;
};

}  // namespace

TEST_F(SeriesGeometry, QuarterTurnsOfTheWholeSeries)
{
    CExposureSeries series;
    ASSERT_FALSE(series.AddExposure(exp("a.png", gradientBitmap(3000, 2000))));
    const CExposure* e = series.m_Exposures[0];
    // Three uint16 channels per pixel, so 3000 x 2000 x 3 = 18,000,000 values are kept to compare
    // after the turns.
    const std::vector<uint16_t> before(e->m_pImage, e->m_pImage + size_t(3000) * 2000 * 3);
    // The preview size is kept so a quarter turn can be shown to swap it, not recompute it.
    const int pw = series.m_iPreviewWidth, ph = series.m_iPreviewHeight;
    EXPECT_EQ(series.RotateLeft(), 0);
    EXPECT_EQ(series.m_iWidth, 2000);
    EXPECT_EQ(series.m_iHeight, 3000);
    EXPECT_EQ(series.m_iPreviewWidth, ph);
    EXPECT_EQ(series.m_iPreviewHeight, pw);
    EXPECT_EQ(e->m_iWidth, 2000);
    // With the earlier left turn this makes left, left, right, right: a net zero turn, so the
    // pixels must equal the copy bit for bit.
    series.RotateLeft();
    series.RotateRight();
    series.RotateRight();
    EXPECT_EQ(series.m_iWidth, 3000);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), e->m_pImage));
    series.Mirror();
    // Mirror reverses each row, so the first value is now the first channel of row 0's last pixel,
    // at 2999 x 3.
    EXPECT_EQ(e->m_pImage[0], before[2999 * 3]);
    series.Mirror();
    // The second Mirror undoes the first; Flip then brings row 1999 to the top, starting at 1999 x
    // 3000 x 3.
    series.Flip();
    EXPECT_EQ(e->m_pImage[0], before[size_t(1999) * 3000 * 3]);
}

TEST_F(SeriesGeometry, ResizeCropsEveryMember)
{
    CExposureSeries series;
    series.AddExposure(exp("a.png", gradientBitmap(1200, 900)));
    series.AddExposure(exp("b.png", gradientBitmap(1200, 900)));
    // A master must exist before CalcHDR can run.
    series.UpdateMaster();
    ASSERT_NE(series.m_pMaster, nullptr);
    // Preview mode off, so CalcHDR builds the full-size result that Resize has to crop.
    host.preview = false;
    ASSERT_TRUE(series.CalcHDR(true));
    // Crops to x 100..1100 and y 50..850, giving 1000 x 800; the preview keeps the 1.25 ratio
    // within a million pixels.
    EXPECT_EQ(series.Resize(100, 50, 1100, 850, true), 0);
    EXPECT_EQ(series.m_iWidth, 1000);
    EXPECT_EQ(series.m_iHeight, 800);
    EXPECT_LE(series.m_iPreviewWidth * series.m_iPreviewHeight, 1000000);
    EXPECT_NEAR(float(series.m_iPreviewWidth) / float(series.m_iPreviewHeight), 1.25f, 0.01f);
    for (const CExposure* e : series.m_Exposures) {
        EXPECT_EQ(e->m_iWidth, 1000);
        EXPECT_EQ(e->m_iPreviewWidth, series.m_iPreviewWidth);
    }
    ASSERT_TRUE(series.CalcHDR(true));  // the result follows at the new size
    // Three channels of two bytes give 6 bytes per pixel. Both members come from the same
    // gradient, so the result is expected to equal the master.
    EXPECT_EQ(std::memcmp(series.m_pImage, series.m_pMaster->m_pImage, size_t(1000) * 800 * 6), 0);
}

// The cases expect a shortened maker name and "- ISO n" only for a known ISO. Sanitising turns "/"
// into "_", an empty maker and model give "Unknown", and long names are cut.
TEST(SeriesNames, CameraText)
{
    FakeHost host;
    struct Case { const char* maker; const char* model; int iso; bool sanitise; const char* text; };
    const Case cases[] = {
        {"NIKON CORPORATION", "NIKON D800", 200, false, "Nikon D800 - ISO 200"},
        {"Canon", "EOS 5D", 200, false, "Canon EOS 5D - ISO 200"},
        {"Sony Ericsson Mobile", "K800i", -1, false, "Sony Ericsson K800i"},
        {"Sony", "DSC-RX100/II", -1, true, "Sony DSC-RX100_II"},
        {"", "", 100, false, "Unknown"},
        {"  Acme Optical Works International  ", "Model With A Very Long Name Indeed", 50, false,
         "Acme Optical Works I Model With A Very Long Na - ISO 50"},
    };
    for (const Case& c : cases) {
        CExposureSeries series;
        auto* e = new CExposure;
        e->m_sCameraMaker = c.maker;
        e->m_sCameraModel = c.model;
        e->m_iISO = c.iso;
        // Each case has one member, flagged as master; an empty series also yields "Unknown".
        e->Master = true;
        series.m_Exposures.push_back(e);
        EXPECT_EQ(series.CameraIsoText(c.sanitise), c.text) << c.maker << " / " << c.model;
    }
    CExposureSeries empty;
    EXPECT_EQ(empty.CameraIsoText(true), "Unknown");
}

// The cases expect a shared prefix to be written once (IMG_0001_2_3), files without an extension
// kept whole, and a different order when the host reports the "Lightroom" source application.
TEST(SeriesNames, ProposedResultName)
{
    FakeHost host;
    struct Case { std::vector<const char*> files; const char* application; int maximum; const char* name; };
    const Case cases[] = {
        {{"IMG_0001.jpg", "IMG_0002.jpg", "IMG_0003.jpg"}, "", 30, "IMG_0001_2_3"},
        {{"holiday_a.tif", "Holiday_b.tif"}, "", 30, "holiday_a_Holiday_b"},
        {{"holiday_a.tif", "Holiday_b.tif"}, "Lightroom", 30, "Holiday_b_holiday_a"},
        {{"kein Punkt"}, "", 30, "kein Punkt"},
        {{"alpha_long_name.png", "beta_long_name.png", "gamma_long_name.png"}, "", 30,
         "alpha_long_name_beta_long_name___gamma_long_name"},
    };
    for (const Case& c : cases) {
        host.sourceApplication = c.application;
        CExposureSeries series;
        for (const char* f : c.files) {
            auto* e = new CExposure;
            e->m_sFileName = f;
            series.m_Exposures.push_back(e);
        }
        // "zzz.png" appears in no expected name, so the proposal skips synthetic members.
        auto* synthetic = new CExposure;  // synthetic members have no file of their own
        synthetic->m_sFileName = "zzz.png";
        synthetic->Synthetic = true;
        series.m_Exposures.push_back(synthetic);
        EXPECT_EQ(series.ProposeResultFileName(c.maximum), c.name) << c.files[0];
    }
}
