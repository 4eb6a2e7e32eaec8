// The benchmark's fixed script: which kernels run in which phase with which
// controls, how a phase's frames become a speed, the total score and its
// star rating, the view's glide and the speedometer's needle. Free functions
// over plain values; the window calls them once per frame.
#pragma once

#include <QColor>
#include <QDateTime>
#include <QLocale>
#include <QString>

#include <array>
#include <vector>

struct MP_Params;

namespace Benchmark {

constexpr int kPhaseCount = 5;
constexpr double kPhaseMs = 7500.0;
constexpr double kRunMs = kPhaseCount * kPhaseMs;  // 37.5 s, then the demonstration
constexpr int kDemonstration = 6;

// The phase whose kernels run at elapsed time e: 1..5 strictly inside a timed
// phase, kDemonstration above 37.5 s, 0 on a phase limit (nothing runs).
int phaseAt(double e);
// The phase the report marks as running: start <= e < end; 0 outside the run.
int reportPhaseAt(double e);

// One kernel run of a phase: its name and the control rows before it.
struct SKernelStep
{
    const char* name;
    void (*fill)(MP_Params* params, double e);
};
const std::vector<SKernelStep>& phaseKernels(int phase);
// A frame's parameter block before its kernels: zeroed, the engine's
// luminance weights, loop step and kernel exponent, range 0.1..0.9.
void initFrameParams(MP_Params* params);

// The column the view moves towards during a phase (the demonstration's
// target is also where the view is put at once).
float shiftTarget(int phase, double e, float currentTarget);
// One frame's move of the first column towards the target, t the frame time.
float nextShift(float shift, float target, float frameMs);

// Frames and summed frame time of one timed phase.
struct SPhaseTotals
{
    float frames = 0.0f;
    float timeMs = 0.0f;
};
using PhaseTotals = std::array<SPhaseTotals, kPhaseCount>;
// Adds a frame of time t at elapsed time e to the phase it belongs to.
void countFrame(PhaseTotals& totals, double e, float frameMs);

// Megapixels per second of a phase (0 without frames).
float phaseValue(const SPhaseTotals& phase);
double score(const PhaseTotals& totals);
// Rating from 1 to 5 in quarter steps.
float rating(double score);
// The five star images and the rating text.
QString starLine(float rating);

// The report page. e: elapsed time of the run.
struct SReportContext
{
    QString programName;
    QString systemLine;  // operating system, " - ", the device or the core count
    QDateTime now;
    QLocale locale;  // the window's language, which writes the date
    double e = 0.0;
    PhaseTotals totals{};
};
QString systemLine(const QString& osName, const QString& openCLVersion, int calcMode, int threadCount);
// The day, month and year as the locale writes them in full, without the
// weekday ("16. Dezember 2026", "16 December 2026").
QString reportDate(const QDate& date, const QLocale& locale);
QString report(const SReportContext& context);

// Speedometer: the angle the needle heads for at a frame time, and its colour.
float needleTargetAngle(float frameMs);
QColor needleColour(float angle);

}  // namespace Benchmark
