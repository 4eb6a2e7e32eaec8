/*
 * Checks the benchmark's pure helpers against fixed numbers. These are the phase timing, the
 * kernel parameter rows, the view shift, frame counting, the score and its stars, the system and
 * date lines, the HTML report and the needle dial. Each helper is called directly on plain values
 * or a zeroed MP_Params, with no window or device. The cases are table driven, so each expected
 * number can be traced by hand from the elapsed time or the frame totals.
 */
#include "batch/benchmark/BenchmarkScript.h"

#include "engine/MP_Core.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace Benchmark;

// Each phase spans 7500 ms. A time of exactly 0 or on a boundary runs no kernels while the report
// already names the next phase, so the report phase is floor(e / 7500) + 1. From 37500 on, the
// report shows no phase, and after it the demonstration's kernels run.
TEST(BenchmarkScript, PhasesFollowTheElapsedTime)
{
    const struct
    {
        double e;
        int kernels;
        int report;
    } cases[] = {
        {0.0, 0, 1},     {1.0, 1, 1},     {7499.9, 1, 1},  {7500.0, 0, 2},  {7500.1, 2, 2},
        {22500.0, 0, 4}, {29999.0, 4, 4}, {37499.0, 5, 5}, {37500.0, 0, 0}, {37500.5, kDemonstration, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(phaseAt(c.e), c.kernels) << c.e;
        EXPECT_EQ(reportPhaseAt(c.e), c.report) << c.e;
    }
    // Phase 0 has an empty kernel list, matching the kernel-free phase that phaseAt returns on a
    // boundary.
    EXPECT_TRUE(phaseKernels(0).empty());
    const char* phase5[] = {"MP_calcPixelDeNoiseColor", "MP_calcPixelDeNoiseLumHD", "MP_calcPixelDeNoiseFlatten",
                            "MP_calcPixelmanualbwpoint"};
    ASSERT_EQ(phaseKernels(5).size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_STREQ(phaseKernels(5)[i].name, phase5[i]);
    EXPECT_STREQ(phaseKernels(kDemonstration)[1].name, "MP_calcPixelWarp");
}

TEST(BenchmarkScript, ControlRowsOfTheMedianAndTheFirstDenoiser)
{
    auto params = std::make_unique<MP_Params>();
    std::memset(params.get(), 0, sizeof(MP_Params));
    params->p[3][20] = 7.0f;  // a stale value the geometry row must lose
    // At e = 0 the fill of phase 4's first kernel writes rows 0 to 4; p[3][20] reading 0
    // afterwards shows the whole row is rewritten, not only the nine values checked.
    phaseKernels(4)[0].fill(params.get(), 0.0);
    EXPECT_FLOAT_EQ(params->p[0][0], 1.0f);
    const float curve[12] = {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1};
    for (int i = 0; i < 12; ++i)
        EXPECT_FLOAT_EQ(params->p[1][i], curve[i]) << i;
    EXPECT_FLOAT_EQ(params->p[2][0], 0.0f);
    EXPECT_FLOAT_EQ(params->p[2][1], 100.0f);
    const float bandV[9] = {1, 0.25f, 0.75f, 1, 1, 1, 0.5f, 0.5f, 0};
    for (int i = 0; i < 9; ++i)
        EXPECT_FLOAT_EQ(params->p[3][i], bandV[i]) << i;
    EXPECT_EQ(params->p[3][20], 0.0f);

    // The band sweeps: s = 0.5 + 0.45 sin(0.0015 e).
    phaseKernels(1)[0].fill(params.get(), 1000.0);
    // This is phase 1's first kernel, whose fixed entries differ from phase 4's; only p[4][7]
    // follows the sweep.
    EXPECT_FLOAT_EQ(params->p[0][0], 0.9f);
    EXPECT_FLOAT_EQ(params->p[1][0], 0.334f);
    EXPECT_FLOAT_EQ(params->p[4][1], 0.75f);
    EXPECT_FLOAT_EQ(params->p[4][6], 0.5f);
    // At e = 1000 the sine's argument is 1.5, so s = 0.5 + 0.45 × 0.9975 ≈ 0.9489.
    EXPECT_FLOAT_EQ(params->p[4][7], float(0.5 + 0.45 * std::sin(1.5)));
}

TEST(BenchmarkScript, TheViewGlidesTowardsThePhaseTileWithoutPassingIt)
{
    // Phase 1 aims the view at 0 and phase 3 at 1024, while phase 0 leaves the current shift as
    // the target (512 stays 512).
    EXPECT_EQ(shiftTarget(1, 10.0, 99.0f), 0.0f);
    EXPECT_EQ(shiftTarget(3, 16000.0, 0.0f), 1024.0f);
    EXPECT_EQ(shiftTarget(0, 7500.0, 512.0f), 512.0f);
    EXPECT_NEAR(shiftTarget(kDemonstration, kRunMs, 0.0f), 2047.0f, 1e-3);
    const struct
    {
        float shift, target, t, expected;
    } cases[] = {
        {0, 512, 1, 2.56f},      // (512 - 0) x 0.005 x 1
        {0, 512, 0.01f, 1.0f},   // at least one column
        {511.5f, 512, 1, 512},   // never past the target
        {1024, 512, 2, 1018.88f},
        {512.5f, 512, 1, 512},
        {512, 512, 5, 512},
    };
    // Each step moves (target − shift) × 0.005 × t, at least one column, and stops on the target.
    // From 1024 towards 512 with t = 2 that is 1024 − 5.12 = 1018.88, while 512.5 needs only 0.5
    // and lands on 512.
    for (const auto& c : cases)
        EXPECT_NEAR(nextShift(c.shift, c.target, c.t), c.expected, 1e-3) << c.shift << " " << c.t;
}

TEST(BenchmarkScript, FramesCountOnlyInsideTimedPhases)
{
    PhaseTotals totals{};
    // The frames at 100 and 200 ms go to totals[0] (phase 1) and 8000 to totals[1]. 7500 sits on a
    // boundary and 40000 lies past the timed phases, so neither is counted.
    countFrame(totals, 100.0, 20.0f);
    countFrame(totals, 200.0, 30.0f);
    countFrame(totals, 7500.0, 99.0f);
    countFrame(totals, 8000.0, 10.0f);
    countFrame(totals, 40000.0, 10.0f);
    EXPECT_EQ(totals[0].frames, 2.0f);
    EXPECT_EQ(totals[0].timeMs, 50.0f);
    EXPECT_EQ(totals[1].frames, 1.0f);
    EXPECT_EQ(totals[4].frames, 0.0f);
    // 2560 / (25 + 0.001) x 512 x 512 / 10^6
    EXPECT_NEAR(phaseValue(totals[0]), 26.8425f, 1e-3);
    EXPECT_EQ(phaseValue(totals[2]), 0.0f);
}

TEST(BenchmarkScript, StarsInQuarterSteps)
{
    const struct
    {
        double score;
        float rating;
        const char* text;
        int full, empty;
        const char* part;
    } cases[] = {
        {0, 1.0f, " (1/5)", 1, 4, nullptr},
        {999, 1.0f, " (1/5)", 1, 4, nullptr},
        {1000, 1.25f, " (1.25/5)", 1, 3, "Star025"},
        {1699.9, 1.5f, " (1.5/5)", 1, 3, "Star050"},
        {1700, 1.75f, " (1.75/5)", 1, 3, "Star075"},
        {9800, 4.0f, " (4/5)", 4, 1, nullptr},
        {15999, 4.75f, " (4.75/5)", 4, 0, "Star075"},
        {16000, 5.0f, " (5/5)", 5, 0, nullptr},
        {1e6, 5.0f, " (5/5)", 5, 0, nullptr},
    };
    // The rating stays within 1 to 5 in quarter steps. Every line has five images: the full stars,
    // at most one partial star chosen by the quarter, then the empty ones. For example, 1.75 gives
    // 1 full star, Star075 and 3 empty stars.
    for (const auto& c : cases) {
        EXPECT_EQ(rating(c.score), c.rating) << c.score;
        const QString line = starLine(rating(c.score));
        EXPECT_TRUE(line.endsWith(c.text)) << line.toStdString();
        EXPECT_EQ(line.count("Star100.png"), c.full) << c.score;
        EXPECT_EQ(line.count("Star000.png"), c.empty) << c.score;
        EXPECT_EQ(line.count("<img"), 5) << c.score;
        if (c.part)
            EXPECT_TRUE(line.contains(c.part)) << c.score;
    }
    EXPECT_TRUE(starLine(1.0f).startsWith("<img src=\":images/Star100.png\">"));
}

TEST(BenchmarkScript, ScoreIsTheSumOfThePhaseValuesTimesG)
{
    PhaseTotals totals{};
    // All five phases are equal, so the sum is five times one phase value.
    for (auto& phase : totals)
        phase = {10.0f, 1000.0f};
    const double v = double(phaseValue(totals[0]));
    EXPECT_DOUBLE_EQ(score(totals), 5.0 * v * 9.806650161743164);
}

TEST(BenchmarkScript, SystemLineNamesTheDeviceOrTheCores)
{
    // With 3 as the third argument and a device text, the device is named; with 2, or an empty
    // text, the logical core count is shown instead.
    EXPECT_EQ(systemLine("Debian", "OpenCL 3.0 PoCL", 3, 8), "Debian - OpenCL 3.0 PoCL");
    EXPECT_EQ(systemLine("Debian", "OpenCL 3.0 PoCL", 2, 8), "Debian - 8 logical cores");
    EXPECT_EQ(systemLine("Debian", "", 3, 4), "Debian - 4 logical cores");
}

// The date under the title as each language writes a date in full, without
// the weekday, whatever the system's language.
TEST(BenchmarkScript, TheReportDateIsTheWindowLanguagesLongDate)
{
    const QDate date(2026, 12, 16);
    const struct {
        const char* locale;
        const char* text;
    } cases[] = {
        {"de_DE", "16. Dezember 2026"},
        {"en_GB", "16 December 2026"},
        {"en_US", "December 16, 2026"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reportDate(date, QLocale(QLatin1String(c.locale))).toStdString(), c.text) << c.locale;
    EXPECT_EQ(reportDate(QDate(2026, 3, 5), QLocale(QStringLiteral("de_DE"))).toStdString(), "5. März 2026");

    SReportContext context;
    context.now = QDateTime(date, QTime(21, 5, 7));
    context.locale = QLocale(QStringLiteral("de_DE"));
    // The report joins the long date and the 24-hour time of context.now with " - " on the line
    // under the title.
    EXPECT_TRUE(report(context).contains("16. Dezember 2026 - 21:05:07<br/>")) << report(context).toStdString();
}

TEST(BenchmarkScript, ReportMarksTheRunningPhaseAndScoresAtTheEnd)
{
    SReportContext context;
    context.programName = "Mireval";
    context.systemLine = "Debian - 2 logical cores";
    context.now = QDateTime(QDate(2026, 12, 13), QTime(21, 5, 7));
    context.e = 10000.0;
    context.totals[0] = {10.0f, 1000.0f};
    // Both phases average 100 ms a frame, so both show 6.71 Megapixel/Sekunde. At e = 10000 phase
    // 2 runs, and only its line takes the marker colour.
    context.totals[1] = {4.0f, 400.0f};
    QString html = report(context);
    EXPECT_TRUE(html.startsWith("<center><font size=\"4\"><u>Mireval - V1.21.02653</u>"));
    EXPECT_TRUE(html.contains("Debian - 2 logical cores<br/>"));
    EXPECT_TRUE(html.contains("<b>Entrauschen</b><br/>  6.71 Megapixel/Sekunde<br/></font>"));
    EXPECT_TRUE(html.contains("<b>Banding entfernen</b><br/><font color=\"#4f0f0f\">  6.71 Megapixel/Sekunde"));
    EXPECT_EQ(html.count("#4f0f0f"), 1);
    // Phases not yet begun, the score and the stars stay out of the report until the run is over.
    EXPECT_FALSE(html.contains("Farbwolkung"));
    EXPECT_FALSE(html.contains("Ihr Ergebnis"));
    EXPECT_FALSE(html.contains("<img"));
    EXPECT_TRUE(html.endsWith("</font></center>"));

    // Past 37500 no phase is marked, and the score with its stars is added.
    context.e = 40000.0;
    for (auto& phase : context.totals)
        phase = {10.0f, 1000.0f};
    html = report(context);
    EXPECT_EQ(html.count("#4f0f0f"), 0);
    // 5 x 6.7107 x 9.80665 = 329
    EXPECT_TRUE(html.contains("<b>Ihr Ergebnis</b><br/>   329  Mireval-Marks<br/>"));
    // A score of 329 is below 1000, so the rating is the minimum of one star.
    EXPECT_TRUE(html.contains(" (1/5)<br/></font></center>"));
}

TEST(BenchmarkScript, NeedleAngleAndColour)
{
    const struct
    {
        float frameMs, angle;
    } angles[] = {{1000, -96.79f}, {100, -40.1f}, {10, 33.8f}, {1, 110.1f}, {0.745f, 120.0f}};
    // Shorter frames turn the needle further, from about −97 at 1000 ms to 120 at 0.745 ms.
    for (const auto& c : angles)
        EXPECT_NEAR(needleTargetAngle(c.frameMs), c.angle, 0.2) << c.frameMs;
    // The colour runs from red at −120 through yellow at 0 to green at 120 and stays at the end
    // colours beyond them; −60 lies halfway at (255, 127, 0).
    EXPECT_EQ(needleColour(-120.0f), QColor(255, 0, 0));
    EXPECT_EQ(needleColour(-500.0f), QColor(255, 0, 0));
    EXPECT_EQ(needleColour(-60.0f), QColor(255, 127, 0));
    EXPECT_EQ(needleColour(0.0f), QColor(255, 255, 0));
    EXPECT_EQ(needleColour(120.0f), QColor(0, 255, 0));
    EXPECT_EQ(needleColour(400.0f), QColor(0, 255, 0));
}

}  // namespace
