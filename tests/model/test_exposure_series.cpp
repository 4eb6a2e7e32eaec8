/*
 * Tests for the exposure series: members are added with size checks and a limit of three, the
 * series registers itself as current(), UpdateMaster marks the master, dark and flat frames,
 * CalcHDR prepares the result, and change detection works by snapshots. The usual order is
 * AddExposure, then UpdateMaster, then CalcHDR. TakeStateSnapshot records the state that a later
 * CalcHDR or StateChanged compares against, and CalcHDR uses the snapshot up. Other tests cover
 * dropping and restoring the full-size result, choosing among active members, and synthetic
 * exposures.
 */
#include "ModelTestSupport.h"

#include "model/CExposureSeries.h"

#include "MP_State.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace ModelTest;

namespace {

// The Bitmap hands its ownership to the returned SExp, so the series takes the bitmap; -1 means
// there is no RAW preview luminance.
SExp exp(const char* name, Bitmap bitmap)
{
    return SExp{QString("/fotos/") + name, bitmap.release(), -1.0f};
}

Bitmap grey(int w, int h, uint8_t v) { return solidBitmap(w, h, v, v, v); }

struct SeriesFixture : ::testing::Test
{
    FakeHost host;
    KernelRecorder kernels;
};

using Series = SeriesFixture;

}  // namespace

TEST_F(Series, SizesAndTheLimitOfThree)
{
    ProgressRecorder progress;
    {
        CExposureSeries small;
        // 249 pixels wide is below the minimum of 250, so the exposure is refused and the series
        // stays empty.
        EXPECT_FALSE(small.AddExposure(exp("klein.png", grey(249, 250, 100))));
        EXPECT_TRUE(small.m_Exposures.empty());
    }
    CExposureSeries series;
    EXPECT_EQ(CExposureSeries::current(), &series);
    // AddExposure returns true only once the series is full. The first member sets the series'
    // size, so the 251-wide picture is refused for not matching it.
    EXPECT_FALSE(series.AddExposure(exp("a.png", grey(250, 250, 100))));
    EXPECT_EQ(series.m_iWidth, 250);
    EXPECT_FALSE(series.AddExposure(exp("b.png", grey(251, 250, 100))));
    EXPECT_FALSE(series.AddExposure(exp("c.png", grey(250, 250, 150))));
    EXPECT_TRUE(series.AddExposure(exp("d.png", grey(250, 250, 200))));  // the third fills the series
    EXPECT_EQ(series.m_Exposures.size(), 3u);
    // A fourth picture is not added, still returns true, and sends the maximum-count message.
    EXPECT_TRUE(series.AddExposure(exp("e.png", grey(250, 250, 50))));
    EXPECT_EQ(series.m_Exposures.size(), 3u);
    EXPECT_EQ(progress.texts(2), (QStringList{"klein.png: Die geladene Bilddatei hat eine zu geringe Auflösung.",
                                              "b.png: Die geladene Bilddatei hat nicht die passene Auflösung."}));
    EXPECT_EQ(progress.texts(1), QStringList{"Die maximale Anzahl ladbarer Bilddateien ist erreicht."});
    // Indexes are clamped: -5 gives member 0, and 7 gives the last member, which is d.png because
    // b.png was refused.
    EXPECT_EQ(series.ImageBuffer(-5), series.m_Exposures[0]->m_pImage);
    EXPECT_EQ(series.ImageBuffer(7), series.m_Exposures[2]->m_pImage);
    EXPECT_EQ(series.ExposureFileName(7), "d.png");
}

TEST_F(Series, CurrentPointerOnlyClearedByItsOwnSeries)
{
    // Each new series becomes current(); deleting the older one must not clear the pointer that
    // the newer one set.
    auto* first = new CExposureSeries;
    CExposureSeries second;
    delete first;
    EXPECT_EQ(CExposureSeries::current(), &second);
}

TEST_F(Series, MasterDarkAndFlatFrames)
{
    {
        CExposureSeries one;
        one.AddExposure(exp("a.png", gradientBitmap(300, 260)));
        one.UpdateMaster();
        ASSERT_EQ(one.m_pMaster, one.m_Exposures[0]);
        EXPECT_TRUE(one.m_pMaster->Master);
        EXPECT_FALSE(one.m_pMaster->Dark || one.m_pMaster->Flat);
    }
    {
        CExposureSeries withDark;
        // An almost black grey of 5 is marked dark and cannot be the master.
        withDark.AddExposure(exp("dunkel.png", grey(300, 260, 5)));
        withDark.AddExposure(exp("bild.png", gradientBitmap(300, 260)));
        withDark.UpdateMaster();
        EXPECT_TRUE(withDark.m_Exposures[0]->Dark);
        EXPECT_EQ(withDark.m_pMaster, withDark.m_Exposures[1]);
        EXPECT_FALSE(withDark.m_Exposures[0]->Flat || withDark.m_Exposures[1]->Flat);
    }
    {
        CExposureSeries ordinary;
        // A uniform grey of 120 is marked flat, and the gradient wins as master.
        ordinary.AddExposure(exp("flach.png", grey(300, 260, 120)));
        ordinary.AddExposure(exp("bild.png", gradientBitmap(300, 260)));
        ordinary.UpdateMaster();
        EXPECT_EQ(ordinary.m_pMaster->FileName(), "bild.png");  // more contrast
        EXPECT_TRUE(ordinary.m_Exposures[0]->Flat);
        EXPECT_EQ(ordinary.m_Exposures[0]->FileName(), "flach.png");
        // the master stays without force
        ordinary.RemoveExposure(ordinary.m_pMaster, true, false);
        EXPECT_EQ(ordinary.m_Exposures.size(), 2u);
        ordinary.RemoveFlatFrames();
        ASSERT_EQ(ordinary.m_Exposures.size(), 1u);
        EXPECT_EQ(ordinary.m_Exposures[0]->FileName(), "bild.png");
    }
}

TEST_F(Series, ResultPreparationAndChangeDetection)
{
    CExposureSeries series;
    series.AddExposure(exp("a.png", gradientBitmap(400, 300)));
    series.AddExposure(exp("b.png", grey(400, 300, 90)));
    series.UpdateMaster();
    host.preview = false;  // full mode: both sizes
    // In full mode the result is first a copy of the master at both sizes, 6 bytes per pixel for
    // three 16-bit channels; only the preview is sharpened, with strength 0.4.
    ASSERT_TRUE(series.CalcHDR(false));
    EXPECT_FALSE(host.preview);
    const CExposure* master = series.m_pMaster;
    EXPECT_EQ(std::memcmp(series.m_pImage, master->m_pImage, size_t(400) * 300 * 6), 0);
    EXPECT_EQ(std::memcmp(series.m_pPreviewImage, master->m_pPreviewImage,
                          size_t(series.m_iPreviewWidth) * series.m_iPreviewHeight * 6), 0);
    ASSERT_EQ(kernels.names(), std::vector<std::string>{"MP_calcPixelSharpen"});  // preview only
    EXPECT_EQ(kernels.calls[0].width, series.m_iPreviewWidth);
    EXPECT_EQ(kernels.calls[0].params.p[0][0], 0.4f);
    EXPECT_EQ(host.documentChanges, 1);
    EXPECT_EQ(host.compareRefreshes, 1);

    EXPECT_TRUE(series.CalcHDR(false));  // the snapshot was used up
    series.TakeStateSnapshot();
    // With a fresh snapshot and nothing changed, CalcHDR does nothing; a changed global weight or
    // kernel name counts as a change.
    EXPECT_FALSE(series.CalcHDR(false));
    series.TakeStateSnapshot();
    series.m_Exposures[1]->GlobalWeight = 0.7f;
    EXPECT_TRUE(series.CalcHDR(false));
    series.TakeStateSnapshot();
    series.m_sKernelName = "MP_calcPixelHDRother";
    EXPECT_TRUE(series.StateChanged(false));
    series.TakeStateSnapshot();

    // A member replaced by a new one counts as changed, even at the same address.
    CExposure* old = series.m_Exposures[1];
    series.RemoveExposure(old, true, false);
    series.TakeStateSnapshot();
    series.AddExposure(exp("c.png", grey(400, 300, 90)));
    series.UpdateMaster();
    CExposure* replaced = series.m_Exposures.back();
    series.RemoveExposure(replaced, true, false);
    series.TakeStateSnapshot();
    series.AddExposure(exp("d.png", grey(400, 300, 90)));
    series.UpdateMaster();
    EXPECT_TRUE(series.StateChanged(true));
}

TEST_F(Series, DroppedFullSizeResultIsPreparedAgainForTheFullSize)
{
    CExposureSeries series;
    series.AddExposure(exp("a.png", gradientBitmap(400, 300)));
    series.UpdateMaster();
    const CExposure* master = series.m_pMaster;
    const size_t fullBytes = size_t(400) * 300 * 6;
    const size_t previewBytes = size_t(series.m_iPreviewWidth) * series.m_iPreviewHeight * 6;
    host.preview = true;
    // A preview pass with the full image released afterwards makes currentImage fall back to the
    // preview.
    ASSERT_TRUE(series.CalcHDR(true));
    const std::vector<uint16_t> preview(series.m_pPreviewImage, series.m_pPreviewImage + previewBytes / 2);
    series.ReleaseFullImage();
    EXPECT_EQ(series.m_pImage, nullptr);
    EXPECT_EQ(series.currentImage(), series.m_pPreviewImage);

    // Another preview pass works on the preview alone.
    ASSERT_TRUE(series.CalcHDR(true));
    EXPECT_EQ(series.m_pImage, nullptr);

    // The full size comes back, even when nothing else changed, and the
    // preview is left as it was.
    series.TakeStateSnapshot();
    host.preview = false;
    ASSERT_TRUE(series.CalcHDR(false));
    ASSERT_NE(series.m_pImage, nullptr);
    EXPECT_EQ(std::memcmp(series.m_pImage, master->m_pImage, fullBytes), 0);
    EXPECT_EQ(std::memcmp(series.m_pPreviewImage, preview.data(), previewBytes), 0);
    EXPECT_FALSE(series.Pixmap(400, 300).isNull());

    // With the full size present, an unchanged state is still not prepared again.
    series.TakeStateSnapshot();
    // Now both sizes are present, so an unchanged snapshot means no new preparation.
    EXPECT_FALSE(series.CalcHDR(false));
}

TEST_F(Series, ResultFromTheActiveMembers)
{
    CExposureSeries series;
    series.AddExposure(exp("dunkel.png", grey(300, 260, 40)));
    series.AddExposure(exp("hell.png", grey(300, 260, 220)));
    series.UpdateMaster();
    // Clearing every master flag makes the result come from the active members alone.
    for (CExposure* e : series.m_Exposures)
        e->Master = false;
    host.preview = true;
    ASSERT_TRUE(series.CalcHDR(true));
    // 40 << 8 = 10240; grey 40 is about 0.16 and grey 220 about 0.86 of full scale.
    EXPECT_EQ(series.m_pPreviewImage[0], 40 << 8);  // the last active member darker than 0.5
    series.m_Exposures[0]->Active = false;
    ASSERT_TRUE(series.CalcHDR(true));
    EXPECT_EQ(series.m_pPreviewImage[0], 220 << 8);  // the middle active member
}

TEST_F(Series, SyntheticExposures)
{
    CExposureSeries series;
    series.AddExposure(exp("a.png", gradientBitmap(300, 260)));
    series.UpdateMaster();
    // With no member given, a new synthetic member with value 0.7 is appended, and false is
    // returned; no reserve is left over afterwards.
    EXPECT_FALSE(series.AddSyntheticExposure(nullptr, 0.7f, true, false));
    ASSERT_EQ(series.m_Exposures.size(), 2u);
    CExposure* synthetic = series.m_Exposures[1];
    EXPECT_TRUE(synthetic->Synthetic);
    EXPECT_EQ(synthetic->ExposureValue, 0.7f);
    EXPECT_EQ(series.m_uReserveHolders, 0u);
    EXPECT_EQ(series.m_pReserve, nullptr);
    // turned back into a loaded image whose file does not exist: removed
    series.AddSyntheticExposure(synthetic, 0.0f, true, false);
    EXPECT_EQ(series.m_Exposures.size(), 1u);
}
