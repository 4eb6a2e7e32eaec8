#include "ModelTestSupport.h"
#include "PictureLimitScope.h"

#include "model/CExposure.h"
#include "model/CExposureSeries.h"
#include "model/ImportScaling.h"
#include "model/RawAdjustChain.h"

#include <QFile>
#include <QSize>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace ModelTest;

namespace {

struct SeriesLoading : ::testing::Test
{
    FakeHost host;
    KernelRecorder kernels;
    QTemporaryDir dir;

    QString save(const char* name, int w, int h)
    {
        const QString path = dir.filePath(name);
        Bitmap b = gradientBitmap(w, h);
        EXPECT_TRUE(FreeImage_Save(FIF_PNG, b.get(), QFile::encodeName(path).constData(), 0));
        return path;
    }
};

}  // namespace

TEST_F(SeriesLoading, ImportSizes)
{
    struct Case { int percent, w, h; float scale; int fw, fh; int ow, oh; };
    const Case cases[] = {
        {50, 300, 200, -1, -1, -1, 375, 250},   // 210 x 140, then the smaller side to 250.25
        {100, 800, 600, -1, -1, -1, 800, 600},
        {400, 800, 600, -1, -1, -1, 1600, 1200},
        {100, 800, 600, 0.5f, -1, -1, 400, 300},
        {100, 800, 600, -1, 640, 480, 640, 480},
    };
    for (const Case& c : cases) {
        host.options.scalePercent = c.percent;
        float nw = 0, nh = 0;
        importSize(c.w, c.h, c.scale, c.fw, c.fh, &nw, &nh);
        EXPECT_EQ(int(nw), c.ow) << c.percent << " " << c.w;
        EXPECT_EQ(int(nh), c.oh) << c.percent << " " << c.w;
    }
    host.options.scalePercent = 50;
    Bitmap small = gradientBitmap(300, 200);
    FIBITMAP* scaled = rescaleBitmap(small.release(), -1, -1, -1);
    EXPECT_EQ(FreeImage_GetWidth(scaled), 375u);
    EXPECT_EQ(FreeImage_GetHeight(scaled), 250u);
    host.options.scalePercent = 100;
    EXPECT_EQ(rescaleBitmap(scaled, -1, -1, -1), scaled);  // unchanged size: the same bitmap
    FreeImage_Unload(scaled);
}

// At most the program's picture limit, reached in steps of 0.995 of both
// sides; a picture at the limit keeps its size, one a pixel above is reduced
// and reported as limited; a fixed size is never reported.
TEST_F(SeriesLoading, ImportSizeStaysWithinThePictureLimit)
{
    struct Case { int64_t limit; int w, h, fw, fh; bool limited; };
    const int64_t startUp = 1073741824 / 12;  // the limit start-up gives the CPU mode
    const Case cases[] = {
        {20000000, 5000, 4000, -1, -1, false},  // exactly at the limit
        {19999999, 5000, 4000, -1, -1, true},   // one pixel above it
        {startUp, 6000, 4000, -1, -1, false},   // a 24-megapixel photo keeps its size
        {startUp, 10000, 10000, -1, -1, true},  // 100 megapixels do not
        {19999999, 5000, 4000, 4000, 3000, false},
    };
    for (const Case& c : cases) {
        const CPictureLimitScope scope(c.limit);
        float nw = 0, nh = 0;
        bool limited = !c.limited;
        importSize(c.w, c.h, -1, c.fw, c.fh, &nw, &nh, &limited);
        EXPECT_EQ(limited, c.limited) << c.limit << " " << c.w;
        if (c.fw > 0) {
            EXPECT_EQ(int(nw), c.fw);
            continue;
        }
        const double pixels = double(nw) * double(nh);
        EXPECT_LE(pixels, double(c.limit)) << c.w;
        EXPECT_NEAR(nw / nh, float(c.w) / float(c.h), 1e-3f);
        if (c.limited)
            EXPECT_GT(pixels, double(c.limit) * 0.99) << c.w;
        else
            EXPECT_EQ(int(nw), c.w);
    }
}

// Loading a series above the limit keeps the first reduced picture's sizes
// once for the note; a load within the limit clears them.
TEST_F(SeriesLoading, LoadImagesKeepsTheFirstReduction)
{
    ProgressRecorder progress;
    host.preview = false;
    CExposureSeries series;
    auto limit = std::make_unique<CPictureLimitScope>(100000);
    VecSExp images = {{save("a.png", 400, 300)}, {save("b.png", 420, 310)}};
    series.LoadImages(images);
    ASSERT_EQ(series.m_Exposures.size(), 2u);
    const SPictureReduction r = series.m_LoadReduction;
    ASSERT_TRUE(r.isSet());
    EXPECT_EQ(QSize(r.width, r.height), QSize(400, 300));
    EXPECT_EQ(QSize(r.reducedWidth, r.reducedHeight), QSize(series.m_iWidth, series.m_iHeight));
    EXPECT_LE(int64_t(r.reducedWidth) * r.reducedHeight, 100000);
    EXPECT_GT(int64_t(r.reducedWidth) * r.reducedHeight, 98000);  // whole pixels below the size aimed at
    for (const CExposure* e : series.m_Exposures)
        EXPECT_EQ(QSize(e->m_iWidth, e->m_iHeight), QSize(r.reducedWidth, r.reducedHeight));
    EXPECT_EQ(pictureReductionText(r).toStdString(),
              QString("Das Bild mit 400 x 300 Pixeln übersteigt die maximale Bildgröße des Programms von "
                      "0.1 Megapixeln und wurde auf %1 x %2 Pixel verkleinert.")
                  .arg(r.reducedWidth)
                  .arg(r.reducedHeight)
                  .toStdString());

    limit.reset();

    CExposureSeries within;
    VecSExp small = {{save("c.png", 400, 300)}};
    within.LoadImages(small);
    EXPECT_FALSE(within.m_LoadReduction.isSet());
}

// A later image of 1.5 times the pixels takes the first one's size; one of
// 2.5 times keeps its own and is refused; a fourth file is left over.
TEST_F(SeriesLoading, LoadImagesScalesAndLimits)
{
    ProgressRecorder progress;
    VecSExp images = {{save("a.png", 400, 300)}, {}, {save("b.png", 490, 367)}, {save("c.png", 633, 474)},
                      {save("d.png", 400, 300)}, {save("e.png", 400, 300)}};
    host.preview = false;
    CExposureSeries series;
    series.LoadImages(images);
    ASSERT_EQ(series.m_Exposures.size(), 3u);
    for (const CExposure* e : series.m_Exposures) {
        EXPECT_EQ(e->m_iWidth, 400);
        EXPECT_EQ(e->m_iHeight, 300);
    }
    EXPECT_EQ(progress.texts(2), (QStringList{"c.png: Die geladene Bilddatei hat nicht die passene Auflösung.",
                                              "Es konnten nicht alle Bilder geladen werden."}));
    EXPECT_TRUE(progress.texts(1).contains("Die maximale Anzahl ladbarer Bilddateien ist erreicht."));
    EXPECT_NE(series.m_pMaster, nullptr);
    EXPECT_NE(series.m_pImage, nullptr);  // full mode: both results, preview mode off
    EXPECT_NE(series.m_pPreviewImage, nullptr);
    EXPECT_FALSE(host.preview);
    EXPECT_EQ(host.largestImage, 400 * 300);
    EXPECT_EQ(series.m_uReserveHolders, 0u);
    EXPECT_EQ(series.m_pReserve, nullptr);
}

TEST_F(SeriesLoading, DevelopRawRunsOnLoadedMembers)
{
    VecSExp images = {{save("a.png", 300, 260)}, {save("b.png", 300, 260)}};
    CExposureSeries series;
    series.LoadImages(images);
    series.AddSyntheticExposure(nullptr, 0.8f, true, false);
    ASSERT_EQ(series.m_Exposures.size(), 3u);
    kernels.calls.clear();
    SRawValueBlock values;
    for (int id = 0; id < eRAW_FLOAT_VALUE_COUNT; ++id)
        values.setValue(ERawModuleFloatValue(id), rawNeutralValue(ERawModuleFloatValue(id)));
    values.setValue(eCOLOR_INTENSITY, 0.7f);
    series.DevelopRaw(values);
    std::vector<std::string> names = kernels.names();
    ASSERT_EQ(std::count(names.begin(), names.end(), "MP_calcPixelColorIntensity"), 2);
    std::vector<float> offsets;
    for (const KernelCall& c : kernels.calls)
        if (c.name == "MP_calcPixelColorIntensity") {
            offsets.push_back(c.progress.offset);
            EXPECT_EQ(c.progress.handle, 22);
            EXPECT_FLOAT_EQ(c.progress.span, 0.5f);
        }
    EXPECT_FLOAT_EQ(offsets[0], 0.0f);
    EXPECT_FLOAT_EQ(offsets[1], 0.5f);
    // the synthetic member is made again from the master afterwards
    EXPECT_EQ(names.back(), "MP_calcPixelReExposePicture");
}

TEST_F(SeriesLoading, NoiseTexts)
{
    struct Case { float noise; const char* text; };
    for (const Case& c : {Case{1.6f, "99.9%"}, Case{0.0f, " 0.0%"}, Case{0.5f, "33.3%"}, Case{-1.0f, " 0.0%"}})
        EXPECT_EQ(CExposureSeries::noiseText(c.noise), c.text) << c.noise;

    VecSExp images = {{save("a.png", 300, 260)}};
    CExposureSeries series;
    series.LoadImages(images);
    series.m_pMaster->m_iISO = 800;
    setKernelRunner({});  // the real colour-noise kernel
    series.SetDenoiseSourceValue();
    EXPECT_GE(host.sourceNoise, 0.0f);
    EXPECT_EQ(host.sourceNoiseText, CExposureSeries::noiseText(host.sourceNoise));
    EXPECT_TRUE(host.colourNoiseText.endsWith("%"));
    EXPECT_EQ(host.iso, 800);
    // an unchanged (noise-free) copy measures no colour noise (up to float
    // rounding once the engine's global tables are built, as in the program)
    std::vector<uint16_t> flat(300 * 260 * 3, 30000);
    EXPECT_LT(std::fabs(CExposureSeries::MeasureColorNoise(flat.data(), 300, 260)), 1e-9f);
}

namespace {

// The EXIF "Orientation" a camera writes, as FreeImage keeps it.
void setOrientation(FIBITMAP* bitmap, WORD orientation)
{
    FITAG* tag = FreeImage_CreateTag();
    FreeImage_SetTagKey(tag, "Orientation");
    FreeImage_SetTagID(tag, 0x0112);
    FreeImage_SetTagType(tag, FIDT_SHORT);
    FreeImage_SetTagCount(tag, 1);
    FreeImage_SetTagLength(tag, sizeof orientation);
    FreeImage_SetTagValue(tag, &orientation);
    FreeImage_SetMetadata(FIMD_EXIF_MAIN, bitmap, "Orientation", tag);
    FreeImage_DeleteTag(tag);
}

}  // namespace

// A picture a caller decoded comes as its file stores it: the series turns
// it through the host, as the loader does for a file it decodes itself, and
// takes it over. Left as stored (automatic rotation off here), the exposure
// keeps its file's orientation until the user turns it.
TEST_F(SeriesLoading, ADecodedPictureIsTurnedThroughTheHostAndTakenOver)
{
    ProgressRecorder progress;
    Bitmap stored = gradientBitmap(400, 300);
    setOrientation(stored.get(), 6);
    const QString decoded = dir.filePath("liegend.jpg");
    VecSExp images = {{decoded, stored.release(), -1.0f}, {save("b.png", 400, 300)}};
    CExposureSeries series;
    series.LoadImages(images);
    EXPECT_EQ(host.orientationCalls, 2);
    EXPECT_EQ(images[0].bitmap, nullptr);
    EXPECT_EQ(images[1].bitmap, nullptr);
    ASSERT_EQ(series.m_Exposures.size(), 2u);
    for (const CExposure* e : series.m_Exposures)
        EXPECT_EQ(e->m_iFileOrientation, e->FilePath() == decoded ? 6 : 0) << e->FileName().toStdString();
    series.RotateLeft();
    for (const CExposure* e : series.m_Exposures)
        EXPECT_EQ(e->m_iFileOrientation, 0) << e->FileName().toStdString();
}
