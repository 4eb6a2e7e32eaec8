/*
 * A timed benchmark script. The elapsed time e in ms is split into kPhaseCount timed phases,
 * followed by a demonstration phase after kRunMs. For each frame, phaseAt picks the phase, and
 * phaseKernels gives that phase's engine kernels with functions that fill MP_Params rows for time
 * e. countFrame sums frame counts and times per phase. phaseValue turns those sums into megapixels
 * per second, score and rating condense them into marks and stars, and report renders everything
 * as HTML. shiftTarget, nextShift and the needle functions produce the animated display values.
 */
#include "BenchmarkScript.h"

#include "engine/MP_Core.h"
#include "engine/MP_State.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Benchmark {
namespace {

// Control rows. Sliders are positions 0..1; the curve is flat at 1.
void setSliders(MP_Params* p, std::initializer_list<float> values)
{
    // Slider i goes into column 0 of row i; other columns keep their values.
    int row = 0;
    for (float v : values)
        p->p[row++][0] = v;
}

void setCurve(MP_Params* p, int row)
{
    for (int i = 0; i < 6; ++i) {
        // Six points at x = 0, 0.2, ..., 1.0, all with y = 1.
        p->p[row][2 * i] = 0.2f * float(i);
        p->p[row][2 * i + 1] = 1.0f;
    }
}

void setLayer(MP_Params* p, int row)
{
    p->p[row][0] = 0.0f;
    p->p[row][1] = 100.0f;
}

// The sweep stays within 0.05..0.95 and repeats about every 4189 ms (2π / 0.0015).
float sweep(double e) { return float(0.5 + 0.45 * std::sin(0.0015 * e)); }

// The first geometry set of a cleared row: a horizontal (H) or vertical (V)
// band whose centre sweeps across the image.
void setGeometry(MP_Params* p, int row, bool horizontal, double e)
{
    // The row is cleared first, so every column after the eight set values is zero.
    std::memset(p->p[row], 0, sizeof(p->p[row]));
    const float s = sweep(e);
    // For example, horizontal at e = 0 gives {1, 0.75, 0.25, 1, 1, 1, 0.5, 0.5}, since sweep(0) =
    // 0.5.
    const float set[8] = {1.0f, horizontal ? 0.75f : 0.25f, horizontal ? 0.25f : 0.75f, 1.0f, 1.0f, 1.0f,
                          horizontal ? 0.5f : s, horizontal ? s : 0.5f};
    std::memcpy(p->p[row], set, sizeof(set));
}

void clearRow(MP_Params* p, int row) { std::memset(p->p[row], 0, sizeof(p->p[row])); }

// Two sliders, curve, layer and a band: the common layout of the denoisers.
template <int A1000, int B1000, bool Horizontal>
void twoSliders(MP_Params* p, double e)
{
    // The template values are thousandths, so twoSliders<900, 334, true> sets 0.9 and 0.334.
    setSliders(p, {A1000 / 1000.0f, B1000 / 1000.0f});
    setCurve(p, 2);
    setLayer(p, 3);
    setGeometry(p, 4, Horizontal, e);
}

void median(MP_Params* p, double e)
{
    setSliders(p, {1.0f});
    setCurve(p, 1);
    setLayer(p, 2);
    setGeometry(p, 3, false, e);
}

void bwPoint(MP_Params* p, double e)
{
    setSliders(p, {0.2f, 0.8f});
    setLayer(p, 2);
    setGeometry(p, 3, true, e);
}

void rotate(MP_Params* p, double e)
{
    // The second slider wobbles within 0.45..0.55 and the third within 0.2..0.4, at periods that
    // do not match.
    setSliders(p, {0.5f, float(0.5 + 0.05 * std::sin(0.00031 * e)), float(0.3 + 0.1 * std::sin(0.00043 * e))});
    p->p[3][0] = 0.5f;
    p->p[3][1] = 0.5f;
    setLayer(p, 4);
    clearRow(p, 5);
}

void warp(MP_Params* p, double e)
{
    setSliders(p, {0.4f, 0.9f});
    p->p[2][0] = float(0.5 + 0.35 * std::sin(0.00051 * e));
    p->p[2][1] = float(0.5 + 0.35 * std::cos(0.00063 * e));
    setCurve(p, 3);
    setLayer(p, 4);
    clearRow(p, 5);
}

// Entry i serves phase i. The first entry is empty, so phase 0 runs no kernel; the last entry is
// the demonstration.
const std::array<std::vector<SKernelStep>, kDemonstration + 1> kScript{{
    {},
    {{"MP_calcPixelDeNoiseLumHD", twoSliders<900, 334, true>}},
    {{"MP_calcPixelDeNoiseFlatten", twoSliders<1000, 1000, false>},
     {"MP_calcPixelDeNoiseBanding", twoSliders<1000, 1000, false>}},
    {{"MP_calcPixelColorClouds", twoSliders<500, 1000, true>}},
    {{"MP_calcPixelDeNoiseMedian", median}},
    {{"MP_calcPixelDeNoiseColor", twoSliders<1000, 500, true>},
     {"MP_calcPixelDeNoiseLumHD", twoSliders<232, 334, true>},
     {"MP_calcPixelDeNoiseFlatten", twoSliders<1000, 250, true>},
     {"MP_calcPixelmanualbwpoint", bwPoint}},
    {{"MP_calcPixelRotate", rotate}, {"MP_calcPixelWarp", warp}},
}};

const char* const kPhaseNames[kPhaseCount] = {
    QT_TRANSLATE_NOOP("Benchmark", "Entrauschen"),
    QT_TRANSLATE_NOOP("Benchmark", "Banding entfernen"),
    QT_TRANSLATE_NOOP("Benchmark", "Farbwolkung entfernen"),
    QT_TRANSLATE_NOOP("Benchmark", "Hotpixel entfernen"),
    QT_TRANSLATE_NOOP("Benchmark", "Entrauschen & Optimieren"),
};

// Lower score limit of each quarter step from 1.25 to 5.
constexpr int kRatingLimits[16] = {1000, 1300, 1700, 2200, 2800, 3500, 4300, 5200,
                                   6200, 7300, 8500, 9800, 11200, 12700, 14300, 16000};

}  // namespace

int phaseAt(double e)
{
    if (e > kRunMs)
        return kDemonstration;
    for (int i = 0; i < kPhaseCount; ++i) {
        // The comparisons are strict, so e exactly on a phase boundary (e = 0, kPhaseMs, ...)
        // falls through to phase 0.
        if (e > i * kPhaseMs && e < (i + 1) * kPhaseMs)
            return i + 1;
    }
    return 0;
}

int reportPhaseAt(double e)
{
    // Unlike phaseAt, this floors the time, so a boundary counts as the next phase; it is used to
    // highlight the running phase in the report.
    if (e < 0.0 || e >= kRunMs)
        return 0;
    return int(e / kPhaseMs) + 1;
}

const std::vector<SKernelStep>& phaseKernels(int phase)
{
    // Out-of-range phases are clamped to the first or last script entry.
    return kScript[size_t(std::clamp(phase, 0, kDemonstration))];
}

void initFrameParams(MP_Params* p)
{
    std::memset(p, 0, sizeof(MP_Params));
    MP_GetLumWeights(&p->lumr, &p->lumg, &p->lumb);
    p->lummin = 0.1f;
    p->lummax = 0.9f;
    p->previewscalingfactor = 1.0f;
    p->kernel_exponent = MP_GetKernelExponent();
    p->loopstep = MP_GetLoopstep();
}

float shiftTarget(int phase, double e, float currentTarget)
{
    // Timed phases map to 0, 512, 1024, and so on. The demonstration swings between 0 and 2047,
    // starting at 2047 when e = kRunMs.
    if (phase >= 1 && phase <= kPhaseCount)
        return float(512 * (phase - 1));
    if (phase == kDemonstration)
        return float((0.5 + 0.5 * std::cos(0.000057 * (e - kRunMs))) * 2047.0);
    return currentTarget;
}

float nextShift(float shift, float target, float frameMs)
{
    // The step is proportional to the distance and the frame time, at least 1, and never
    // overshoots. From 0 toward 512 at 20 ms the step is 51.2; at 511.5 the step is raised to 1
    // and capped at 512.
    const float d = (target - shift) * 0.005f * frameMs;
    if (d > 0.0f)
        return std::min(shift + std::max(d, 1.0f), target);
    if (d < 0.0f)
        return std::max(shift - std::max(-d, 1.0f), target);
    return shift;
}

void countFrame(PhaseTotals& totals, double e, float frameMs)
{
    const int phase = phaseAt(e);
    // Only timed phases are counted; phase 0 and the demonstration are not.
    if (phase < 1 || phase > kPhaseCount)
        return;
    totals[size_t(phase - 1)].frames += 1.0f;
    totals[size_t(phase - 1)].timeMs += frameMs;
}

float phaseValue(const SPhaseTotals& phase)
{
    if (phase.frames <= 0.0f)
        return 0.0f;
    // The +0.001 keeps a zero mean frame time from dividing by zero. With a 20 ms mean the result
    // is 2560 / 20.001 × 0.262144 ≈ 33.55.
    return float(2560.0 / (double(phase.timeMs) / double(phase.frames) + 0.001) * 512.0 * 512.0 / 1000000.0);
}

double score(const PhaseTotals& totals)
{
    double sum = 0.0;
    for (const SPhaseTotals& phase : totals)
        sum += double(phaseValue(phase));
    // For example, five phases at 33.55 sum to 167.76, and × 9.80665 ≈ 1645.
    return sum * double(9.80665f);
}

float rating(double score)
{
    float r = 1.0f;
    // Each limit reached adds 0.25, so 1645 passes 1000 and 1300 and gives 1.5. The highest
    // possible rating is 1 + 16 × 0.25 = 5.
    for (int limit : kRatingLimits) {
        if (score >= limit)
            r += 0.25f;
    }
    return r;
}

QString starLine(float r)
{
    const int whole = int(r);
    // For r = 3.75 this gives three full stars, Star075 (quarters × 25 padded to three digits),
    // one Star000 and "(3.75/5)".
    const int quarters = int(std::lround((r - float(whole)) * 4.0f));
    QString line;
    for (int i = 0; i < whole; ++i)
        line += QStringLiteral("<img src=\":images/Star100.png\">");
    int images = whole;
    if (quarters > 0) {
        line += QStringLiteral("<img src=\":images/Star%1.png\">").arg(quarters * 25, 3, 10, QLatin1Char('0'));
        ++images;
    }
    for (; images < 5; ++images)
        line += QStringLiteral("<img src=\":images/Star000.png\">");
    return line + QStringLiteral(" (%1/5)").arg(double(r));
}

QString systemLine(const QString& osName, const QString& openCLVersion, int calcMode, int threadCount)
{
    // Calculation mode 3 with a known OpenCL version shows that version; otherwise the count of
    // logical cores is shown in its plural form.
    if (!openCLVersion.isEmpty() && calcMode == 3)
        return osName + QStringLiteral(" - ") + openCLVersion;
    return osName + QStringLiteral(" - ") +
           QCoreApplication::translate("Benchmark", "%n logical cores", nullptr, threadCount);
}

QString reportDate(const QDate& date, const QLocale& locale)
{
    // Strips the weekday field "dddd" and the separators after it from the long date format, so
    // "dddd, MMMM d, yyyy" becomes "MMMM d, yyyy".
    static const QRegularExpression weekday(QStringLiteral("d{4}\\W*"));
    const QString format = locale.dateFormat(QLocale::LongFormat).remove(weekday).trimmed();
    return locale.toString(date, format);
}

QString report(const SReportContext& c)
{
    QString html = QStringLiteral("<center><font size=\"4\"><u>") + c.programName +
                   QStringLiteral(" - V1.21.02653</u><br/><br/></font><font size=\"6\">") +
                   QCoreApplication::translate("Benchmark", "Benchmark") +
                   QStringLiteral("<br/></font>");
    html += QStringLiteral("<font size=\"4\">") + c.systemLine + QStringLiteral("<br/>");
    html += reportDate(c.now.date(), c.locale) + QStringLiteral(" - ")
            + c.now.time().toString(Qt::TextDate) + QStringLiteral("<br/><br/></font>");
    // The phase currently running is drawn in dark red; phases without frames are left out.
    const int running = reportPhaseAt(c.e);
    for (int i = 0; i < kPhaseCount; ++i) {
        const SPhaseTotals& phase = c.totals[size_t(i)];
        if (phase.frames <= 0.0f)
            continue;
        html += QStringLiteral("<font size=\"4\"><b>") +
                QCoreApplication::translate("Benchmark", kPhaseNames[i]) +
                QStringLiteral("</b><br/>");
        if (running == i + 1)
            html += QStringLiteral("<font color=\"#4f0f0f\">");
        html += QString::asprintf("%6.2f ", double(phaseValue(phase))) +
                QCoreApplication::translate("Statistic", "Megapixel/Sekunde") +
                QStringLiteral("<br/>");
        if (running == i + 1)
            html += QStringLiteral("</font>");
        html += QStringLiteral("</font><font size=\"3\"><br/></font>");
    }
    // Marks and stars appear only once the timed run is over.
    if (c.e > kRunMs) {
        const double m = score(c.totals);
        html += QStringLiteral("<br/><font size=\"5\"><b>") +
                QCoreApplication::translate("Benchmark", "Ihr Ergebnis") +
                QStringLiteral("</b><br/>") + QString::asprintf("%6.0f ", m) + QStringLiteral(" ") +
                c.programName + QStringLiteral("-") +
                QCoreApplication::translate("Benchmark", "Marks") + QStringLiteral("<br/>") +
                starLine(rating(m)) + QStringLiteral("<br/>");
    }
    return html + QStringLiteral("</font></center>");
}

float needleTargetAngle(float frameMs)
{
    // This is log base 1.35 of (frames per second + 1), times 10, minus 120. At 20 ms, ln 51 / ln
    // 1.35 ≈ 13.10, giving about 11 degrees.
    return float(std::log(1000.0f / frameMs + 1.0f) / std::log(1.35f)) * 10.0f - 120.0f;
}

QColor needleColour(float angle)
{
    // Angles from -120 to 120 map to u from 0 to 2, running from red through yellow at u = 1
    // (angle 0) to green. The clamp at 1.9999 keeps u below 2.
    const float u = std::clamp((angle + 120.0f) / 240.0f * 2.0f, 0.0f, 1.9999f);
    if (u < 1.0f)
        return QColor(255, int(255.0f * u), 0, 255);
    return QColor(int(255.0f * (2.0f - u)), 255, 0, 255);
}

}  // namespace Benchmark
