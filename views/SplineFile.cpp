/*
 * Reads and writes a curve's six points as numbered INI keys, and checks what it reads so that a
 * bad file leaves the curve untouched.
 */
#include "SplineFile.h"

#include "PointConstraints.h"

#include "engine/MP_WholeFile.h"

#include <QFileInfo>
#include <QSettings>

#include <cmath>
#include <cstdio>

namespace {

// A value counts only when QVariant converts it to a float and the result is neither NaN nor
// infinite.
bool readValue(const QSettings& file, const QString& key, float& value)
{
    bool ok = false;
    value = file.value(key).toFloat(&ok);
    return ok && std::isfinite(value);
}

// Each x must lie at least SPLINE_MIN_X_STEP above the previous x, so equal or falling neighbours
// fail.
bool risesEverywhere(const SPickerBlock& block)
{
    for (int k = 1; k < SPLINE_POINTS; ++k)
        if (block.x(k) < block.x(k - 1) + SPLINE_MIN_X_STEP)
            return false;
    return true;
}

}  // namespace

bool saveSplineFile(const QString& path, const SPickerBlock& block)
{
    // Echoes the points to standard output before writing them; the keys are numbered from 1.
    for (int k = 0; k < SPLINE_POINTS; ++k)
        std::printf("x%d: %f - y%d: %f\n", k + 1, double(block.x(k)), k + 1, double(block.y(k)));
    std::fflush(stdout);
    return MP_WriteIniWhole(
        path,
        [&block](QSettings& file) {
            for (int k = 0; k < SPLINE_POINTS; ++k) {
                const QString n = QString::number(k + 1);
                file.setValue("x" + n, QVariant(block.x(k)));
                file.setValue("y" + n, QVariant(block.y(k)));
            }
        },
        MP_IniKeep);
}

bool loadSplineFile(const QString& path, SPickerBlock& block)
{
    if (!QFileInfo(path).isFile())
        return false;
    QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError)
        return false;
    // Works on a copy so that a refusal leaves block as it was; a point whose keys are absent
    // keeps its current value.
    SPickerBlock merged = block;
    for (int k = 0; k < SPLINE_POINTS; ++k) {
        const QString n = QString::number(k + 1);
        if (!file.contains("x" + n) || !file.contains("y" + n))
            continue;
        float x = 0.0f, y = 0.0f;
        if (!readValue(file, "x" + n, x) || !readValue(file, "y" + n, y) || x < 0.0f || x > 1.0f)
            return false;
        merged.x(k) = x;
        merged.y(k) = std::min(std::max(y, 0.0f), 1.0f);
    }
    // The ends are forced after reading, so the file's x1 and x6 are ignored, and a small x2 can
    // then fail the rise check against 0.
    merged.x(0) = 0.0f;
    merged.x(SPLINE_POINTS - 1) = 1.0f;
    if (!risesEverywhere(merged))
        return false;
    block = merged;
    return true;
}
