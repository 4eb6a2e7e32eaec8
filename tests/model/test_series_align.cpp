/*
 * Tests CExposureSeries alignment: how the crop rectangle is widened, and the passes and messages
 * for identical, black, dark, shifted and single exposures. It also tests loading with the
 * alignment import options and the case where work memory is refused. The SeriesAlign fixture adds
 * bitmaps as exposures, UpdateMaster chooses the master, and Align follows. A ProgressRecorder
 * made before Align gathers progress channels 0 to 2. The tests then check the messages, the
 * series size after cropping, kernel parameters and the exposures' pixels.
 */
#include "ModelTestSupport.h"
#include "engine/failing_allocation.h"

#include "model/CExposureSeries.h"

#include "MP_State.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ModelTest;

namespace {

Bitmap photo() { return Bitmap(FreeImage_Load(FIF_PNG, MP_TEST_DATA_DIR "/coffee.png", 0)); }

// The photo moved right by dx and down by dy (edges repeated).
Bitmap shifted(FIBITMAP* source, int dx, int dy)
{
    // Cloning keeps the source's format. The copy below moves 3 bytes per pixel.
    Bitmap out(FreeImage_Clone(source));
    const int w = int(FreeImage_GetWidth(source)), h = int(FreeImage_GetHeight(source));
    for (int y = 0; y < h; ++y) {
        const int sy = std::clamp(y + dy, 0, h - 1);  // scan lines run bottom up
        BYTE* to = FreeImage_GetScanLine(out.get(), y);
        const BYTE* from = FreeImage_GetScanLine(source, sy);
        for (int x = 0; x < w; ++x) {
            // With dx = 3, columns 0 to 2 all repeat source column 0.
            const int sx = std::clamp(x - dx, 0, w - 1);
            std::copy(from + sx * 3, from + sx * 3 + 3, to + x * 3);
        }
    }
    return out;
}

int count(const QStringList& list, const QString& text) { return int(list.count(text)); }

struct SeriesAlign : ::testing::Test
{
    FakeHost host;
    CExposureSeries series;
    // release() gives up the Bitmap's hold, so the pointer passed on is not freed when add
    // returns.
    void add(const char* name, Bitmap b) { series.AddExposure(SExp{QString("/fotos/") + name, b.release(), -1.0f}); }
    QStringList all(const ProgressRecorder& p) const { return p.texts(0) + p.texts(1) + p.texts(2); }
};

}  // namespace

TEST(SeriesAlignCrop, NarrowRectangleWidenedTo250)
{
    int x0 = 400, y0 = 0, x1 = 600, y1 = 600;
    // The 200-wide rectangle must become 250 wide, growing by 50, while its height of 600 is kept.
    // The returned value is 25.
    EXPECT_EQ(CExposureSeries::widenCropRectangle(x0, y0, x1, y1, 1000, 1000), 25);
    EXPECT_EQ(x1 - x0, 250);
    EXPECT_EQ(y1 - y0, 600);
}

TEST_F(SeriesAlign, IdenticalCopyNeedsNoAlignmentAndRunsTwoPasses)
{
    Bitmap p = photo();
    add("a.png", Bitmap(FreeImage_Clone(p.get())));
    add("b.png", Bitmap(FreeImage_Clone(p.get())));
    series.UpdateMaster();
    ProgressRecorder progress;
    MP_SetTimingLog(0);
    series.Align(2, true, true, true, false, false, 0.5f, 0.5f, true, 1, true, nullptr);
    const QStringList texts = all(progress);
    EXPECT_EQ(count(texts, "Berechne Verschiebungs-Bildausrichtung"), 2);  // exactly two passes
    // Either exposure may be named, depending on which one became master.
    EXPECT_GE(count(texts, "b.png benötigt keine Ausrichtung") + count(texts, "a.png benötigt keine Ausrichtung"), 1);
    EXPECT_EQ(series.m_iWidth, 600);  // no crop
    // Timing logging was switched off before Align and must not be changed by it.
    EXPECT_EQ(MP_GetTimingLog(), 0);  // restored
}

TEST_F(SeriesAlign, BlackExposureHasTooLittleInformation)
{
    add("a.png", photo());
    add("schwarz.png", solidBitmap(600, 400, 0, 0, 0));
    series.UpdateMaster();
    // The black exposure must not become master.
    ASSERT_EQ(series.m_pMaster->FileName(), "a.png");
    ProgressRecorder progress;
    series.Align(2, true, true, true, false, false, 0.5f, 0.5f, false, 1, false, nullptr);
    const QStringList texts = all(progress);
    EXPECT_EQ(count(texts, "schwarz.png enthält zu wenig Information"), 1);  // first stage only
    EXPECT_EQ(count(texts, "schwarz.png wird temporär umbelichtet"), 1);    // luminance 0 is brightened
}

TEST_F(SeriesAlign, ShiftedCopyIsMovedBackAndCropped)
{
    Bitmap p = photo();
    add("a.png", Bitmap(FreeImage_Clone(p.get())));
    add("b.png", shifted(p.get(), 3, 2));
    series.UpdateMaster();
    CExposure* master = series.m_pMaster;
    // The exposure that is not master, whichever file that is.
    CExposure* other = series.m_Exposures[0] == master ? series.m_Exposures[1] : series.m_Exposures[0];
    ProgressRecorder progress;
    series.Align(2, true, false, false, false, false, 0.5f, 0.5f, true, 1, false, nullptr);
    EXPECT_TRUE(all(progress).contains(other->FileName() + " wurde erfolgreich ausgerichtet"));
    // The crop removes the repeated edges: 600 − 3 = 597 and 400 − 2 = 398.
    EXPECT_EQ(series.m_iWidth, 597);
    EXPECT_EQ(series.m_iHeight, 398);
    // the aligned copy now matches the master inside the frame
    int64_t differing = 0;
    // Indexed with the new width of 597. Fewer than 1% of channel values may differ by more than
    // 512.
    for (int64_t i = 0; i < int64_t(597) * 398 * 3; ++i)
        differing += std::abs(int(master->m_pImage[i]) - int(other->m_pImage[i])) > 512 ? 1 : 0;
    EXPECT_LT(differing, int64_t(597) * 398 * 3 / 100);
}

TEST_F(SeriesAlign, OneExposureAlone)
{
    add("a.png", photo());
    series.UpdateMaster();
    ProgressRecorder progress;
    series.Align(2, true, true, true, true, true, 0.5f, 0.5f, true, 1, true, nullptr);
    const QStringList texts = all(progress);
    EXPECT_TRUE(texts.contains("Erstelle Preview Belichtungsreihe"));
    // A single exposure gets no message of its own, yet the series preview is still made and
    // nothing is cropped.
    for (const QString& t : texts)
        EXPECT_FALSE(t.startsWith("a.png")) << t.toStdString();
    EXPECT_EQ(series.m_iWidth, 600);
}

// An exposure of luminance 0.01 is searched brightened (0.5 → 0.99²) and
// darkened back afterwards; the master is re-exposed to 1 − Lm and back.
TEST_F(SeriesAlign, DarkExposureIsBrightenedForTheSearchAndBack)
{
    add("a.png", photo());
    add("dunkel.png", solidBitmap(600, 400, 3, 3, 3));
    series.UpdateMaster();
    CExposure* dark = series.m_Exposures[0]->FileName() == "dunkel.png" ? series.m_Exposures[0] : series.m_Exposures[1];
    ASSERT_NE(dark, series.m_pMaster);
    // 0.01 as the engine measures it
    std::fill(dark->m_pImage, dark->m_pImage + size_t(600) * 400 * 3, uint16_t(658));
    KernelRecorder kernels;
    series.Align(2, true, false, false, false, false, 0.5f, 0.5f, false, 1, false, nullptr);
    std::vector<std::pair<float, float>> darkRuns;
    for (const KernelCall& c : kernels.calls)
        if (c.name == "MP_calcPixelReExposePicture")
            darkRuns.push_back({c.params.p[0][0], c.params.p[1][0]});
    ASSERT_EQ(darkRuns.size(), 4u);  // master, dark, dark back, master back
    EXPECT_EQ(darkRuns[1].first, 0.5f);
    EXPECT_NEAR(darkRuns[1].second, 0.9801f, 0.001f);
    // The darkening run starts from the brightened value 0.9801 and returns to 0.5. The master's
    // second run likewise undoes its first.
    EXPECT_EQ(darkRuns[2].first, darkRuns[1].second);
    EXPECT_EQ(darkRuns[2].second, 0.5f);
    EXPECT_EQ(darkRuns[0].first, 0.5f);
    EXPECT_EQ(darkRuns[3].first, darkRuns[0].second);
    EXPECT_EQ(darkRuns[3].second, 0.5f);
}

// Loading with the alignment options: the import leaves the previews to the
// alignment, which aligns, crops and rebuilds them.
TEST_F(SeriesAlign, LoadingAlignsAsTheImportOptionsSay)
{
    QTemporaryDir dir;
    Bitmap p = photo();
    Bitmap moved = shifted(p.get(), 3, 2);
    const QString a = dir.filePath("a.png"), b = dir.filePath("b.png");
    ASSERT_TRUE(FreeImage_Save(FIF_PNG, p.get(), QFile::encodeName(a).constData(), 0));
    ASSERT_TRUE(FreeImage_Save(FIF_PNG, moved.get(), QFile::encodeName(b).constData(), 0));
    host.options.alignment = true;
    host.options.alignDisplacement = true;
    host.options.alignCrop = true;
    // Previews are not built at import, so the nonzero previews checked below must come from the
    // alignment.
    host.preview = false;
    VecSExp images = {{a}, {b}};
    CExposureSeries loaded;
    loaded.LoadImages(images);
    ASSERT_EQ(loaded.m_Exposures.size(), 2u);
    EXPECT_EQ(loaded.m_iWidth, 597);
    EXPECT_EQ(loaded.m_iHeight, 398);
    for (const CExposure* e : loaded.m_Exposures) {
        EXPECT_EQ(e->m_iWidth, 597);
        EXPECT_NE(e->m_pPreviewImage[0] | e->m_pPreviewImage[3000], 0);  // previews made after the crop
    }
    EXPECT_NE(loaded.m_pImage, nullptr);  // the result prepared at the new size
}

// Without its bitmaps or its work areas (8 bytes per pixel) the alignment
// says so and ends before any image is touched.
TEST_F(SeriesAlign, WithoutWorkMemoryNothingIsTouchedAndTheShortageIsReported)
{
    Bitmap p = photo();
    add("a.png", Bitmap(FreeImage_Clone(p.get())));
    add("b.png", shifted(p.get(), 3, 2));
    series.UpdateMaster();
    const size_t pixels = size_t(600) * 400;
    std::vector<std::vector<uint16_t>> before;
    for (const CExposure* e : series.m_Exposures)
        before.emplace_back(e->m_pImage, e->m_pImage + pixels * 3);
    // Refuses allocations the size of the 8-byte-per-pixel work areas, then the size of the pixel
    // count. The allocation guard is released at the end of its scope, before the checks below it
    // run.
    for (size_t refused : {pixels * 8, pixels}) {
        SCOPED_TRACE(refused);
        ProgressRecorder progress;
        {
            const CFailingArrayAllocation shortage(refused, refused);
            series.Align(2, true, true, true, true, true, 0.5f, 0.5f, true, 1, true, nullptr);
            EXPECT_GE(shortage.refused(), 1);
        }
        // The shortage is reported once, on channel 2, and no displacement pass is started.
        EXPECT_EQ(progress.texts(2), QStringList{"Es steht nicht genug Arbeitsspeicher zur Verfügung."});
        EXPECT_FALSE(all(progress).contains("Berechne Verschiebungs-Bildausrichtung"));
        EXPECT_EQ(series.m_iWidth, 600);
        // Each image must hold exactly its pixels from before.
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_TRUE(std::equal(before[i].begin(), before[i].end(), series.m_Exposures[i]->m_pImage)) << i;
    }
}
