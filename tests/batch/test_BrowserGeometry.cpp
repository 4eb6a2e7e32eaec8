#include "batch/browser/BrowserGeometry.h"
#include "batch/browser/PresetSearch.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace Browser;

TEST(BrowserGeometry, LargeImagesAreReducedByOneFactorOnBothSides)
{
    const struct
    {
        QSize in, out;
    } cases[] = {
        {{6000, 4000}, {2700, 1800}}, {{4000, 3001}, {3598, 2700}}, {{4000, 3000}, {4000, 3000}},
        {{300, 300}, {300, 300}},     {{3001, 4000}, {2700, 3598}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reducedSize(c.in.width(), c.in.height()), c.out) << c.in.width() << " x " << c.in.height();
}

TEST(BrowserGeometry, SeriesTitleJoinsNameAndExtension)
{
    EXPECT_EQ(seriesTitle("IMG_0815.CR2"), "IMG_0815_CR2");
    EXPECT_EQ(seriesTitle("scan"), "scan_scan");
    EXPECT_EQ(seriesTitle("a.b.jpg"), "a.b_jpg");
    EXPECT_EQ(seriesTitle(".hidden"), "_hidden");
}

TEST(BrowserGeometry, ThumbnailPictureAndEnlargedCopyPlacement)
{
    EXPECT_EQ(pixmapRect({44, 34}, {200, 100}), QRect(1, 6, 42, 21));
    EXPECT_EQ(pixmapRect({84, 68}, {100, 100}), QRect(9, 1, 66, 66));
    EXPECT_EQ(hoverPosition({100, 500}, {44, 34}, {300, 200}), QPoint(100 + 22 - 150, 500 - 200 - 10));
}

TEST(BrowserGeometry, ProgressRunsToEightyWhileLoadingThenToAHundred)
{
    for (int loaded = 1; loaded <= 10; ++loaded)
        EXPECT_EQ(loadProgress(100, loaded, 10), 8 * loaded);
    EXPECT_EQ(loadProgress(100, 1, 3), 26);
    EXPECT_EQ(loadProgress(100, 0, 0), 0);
    EXPECT_EQ(previewProgress(100, 0, 4), 85);
    EXPECT_EQ(previewProgress(100, 3, 4), 100);
}

// The search's runs as ISO values for a measured residual noise per ISO.
SPresetSearchResult trace(float sourceIso, const std::map<int, float>& noiseByIso, float fixedNoise = -1.0f)
{
    float last = 0.0f;
    return searchDenoisePreset(
        sourceIso,
        [&](int iso) {
            const auto it = noiseByIso.find(iso);
            if (fixedNoise >= 0.0f)
                last = fixedNoise;
            else if (it != noiseByIso.end())
                last = it->second;
        },
        [&] { return last; });
}

TEST(PresetSearch, TracesAsATable)
{
    // Outside preview mode: ISO 800 measures 0.02, the noise falls with the
    // preset strength until 1600; the search turns once and stops.
    const std::map<int, float> falling = {{800, 0.02f}, {1000, 0.012f}, {1250, 0.008f}, {1600, 0.0065f}};
    const struct
    {
        const char* name;
        float sourceIso;
        std::map<int, float> noise;
        float fixed;
        std::vector<int> runs;
        int best;
    } cases[] = {
        {"turns once after the target", 800.0f, falling, -1.0f, {800, 1000, 1250, 1600, 1600}, 11},
        // A fixed measurement (preview mode): walk up to the table's end; the
        // first position stays the best.
        {"fixed and noisy", 800.0f, {}, 0.02f,
         {800, 1000, 1250, 1600, 2000, 2500, 3200, 4000, 5000, 6400, 8000, 10000, 12800, 25600, 51200, 102400,
          204800, 409600, 819200, 1000000, 2000000, 4000000, 800},
         8},
        {"fixed and clean", 800.0f, {}, 0.001f, {800, 500, 400, 250, 200, 125, 100, 80, 50, 800}, 8},
        // A start outside the table: nothing stored first; a noisy result
        // moves to position 0, a clean one stops.
        {"outside the table, noisy", 700.0f, {{700, 0.009f}, {50, 0.0072f}, {80, 0.005f}}, -1.0f, {700, 50, 80, 50}, 0},
        {"outside the table, clean", 700.0f, {{700, 0.001f}}, -1.0f, {700}, -1},
        {"clamped title", 10.0f, {}, 0.001f, {50}, -1},
    };
    for (const auto& c : cases) {
        const SPresetSearchResult result = trace(c.sourceIso, c.noise, c.fixed);
        EXPECT_EQ(result.runs, c.runs) << c.name;
        EXPECT_EQ(result.bestPosition, c.best) << c.name;
    }
}

TEST(PresetSearch, NoFinalRunAtTheLastPosition)
{
    // Noisy at ISO 2,000,000 and clean only at 4,000,000: the best is
    // position 29, which gives no final run.
    const SPresetSearchResult result = trace(2000000.0f, {{2000000, 0.02f}, {4000000, 0.0071f}});
    EXPECT_EQ(result.runs, std::vector<int>({2000000, 4000000}));
    EXPECT_EQ(result.bestPosition, 29);
    EXPECT_EQ(result.finalIso, -1);
    EXPECT_EQ(isoPresetTitle("Prozentual", 800), "Prozentual ISO 800");
}

}  // namespace
