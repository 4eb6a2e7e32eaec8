/*
 * Turns FreeImage EXIF texts into values for display and sorting. exposureTimeText splits
 * "numerator/denominator unit", computes the seconds and formats the shutter time, snapping
 * reciprocals through a table of step grids. gpsDecimalDegrees sums the colon-separated parts of a
 * position, and captureTimeFromDateTime counts days from 1980 with a four-year leap rule.
 * exifTableRow builds escaped HTML table rows. The functions share no state.
 */
#include "ExifText.h"

#include <QStringList>

#include <cstdint>
#include <limits>

namespace {

// A grid covers values from first to last in steps of step, and each value catches inputs within
// ±tolerance.
struct SSnapGrid
{
    int first, last, step, tolerance;
};

// Neighbouring windows in each grid are at most step − 1 wide together (for example 2·2+1 = 5), so
// they never overlap.
const SSnapGrid kShutterGrids[] = {
    {10, 100, 5, 2}, {100, 200, 10, 4}, {200, 500, 25, 12}, {500, 1000, 50, 24}, {1000, 10000, 500, 249}};

}  // namespace

int snapShutterReciprocal(int c)
{
    // Grids are tried in order, and a later hit overwrites an earlier one. For example, 98 falls
    // within ±2 of 100 and becomes 100; 1020 becomes 1000; 7 lies below every window and stays 7.
    for (const SSnapGrid& grid : kShutterGrids)
        for (int v = grid.first; v <= grid.last; v += grid.step)
            if (v - grid.tolerance <= c && c <= v + grid.tolerance)
                c = v;
    return c;
}

SExposureTimeText exposureTimeText(const QString& value)
{
    SExposureTimeText result;
    result.shown = value;
    const int slash = value.indexOf(QLatin1Char('/'));
    // With no blank, blank is -1 and unit becomes the whole text.
    const int blank = value.lastIndexOf(QLatin1Char(' '));
    const QString unit = value.mid(blank + 1);
    // A whole number of seconds comes without a fraction ("2 sec").
    const QString numeratorText = slash >= 0 ? value.left(slash) : value.left(qMax(blank, 0));
    // For "1/98 sec" (slash 1, blank 4), the denominator is mid(2, 2), which is "98". Without a
    // blank after the slash, the rest of the text is used.
    const QString denominatorText =
        slash >= 0 ? value.mid(slash + 1, blank > slash ? blank - slash - 1 : -1) : QStringLiteral("1");
    const float numerator = numeratorText.trimmed().toFloat();
    const float denominator = denominatorText.trimmed().toFloat();
    // An unparsable or zero denominator gives 0 seconds.
    result.seconds = denominator != 0.0f ? numerator / denominator : 0.0f;
    if (numerator > 0.0f && denominator > 0.0f) {
        const float quotient = numerator / denominator;
        if (numerator < denominator) {
            // Times under a second are shown as 1/c, with the reciprocal truncated to int before
            // snapping.
            const int c = snapShutterReciprocal(int(1.0f / quotient));
            result.shown = QString::asprintf("1/%i ", c) + unit;
        } else {
            // A second or more is shown as whole seconds, truncated, so "5/2 sec" becomes "2 sec".
            result.shown = QString::asprintf("%i ", int(quotient)) + unit;
        }
    }
    return result;
}

QString gpsDecimalDegrees(const QString& text, bool negative)
{
    if (text.isEmpty())
        return QString();
    const int firstColon = text.indexOf(QLatin1Char(':'));
    // The dot is looked for only after the second colon, so a dot in degrees or minutes is not
    // taken for the fractional seconds.
    const int secondColon = firstColon >= 0 ? text.indexOf(QLatin1Char(':'), firstColon + 1) : -1;
    const int dot = secondColon >= 0 ? text.indexOf(QLatin1Char('.'), secondColon + 1) : -1;
    // A missing start gives 0; a negative end takes the rest of the text; text that is not a
    // number reads as 0.
    auto part = [&](int from, int to) {
        return from < 0 ? 0 : text.mid(from, to < 0 ? -1 : to - from).toInt();
    };
    const int degrees = part(0, firstColon);
    const int minutes = part(firstColon < 0 ? -1 : firstColon + 1, secondColon);
    const int seconds = part(secondColon < 0 ? -1 : secondColon + 1, dot);
    const int hundredths = part(dot < 0 ? -1 : dot + 1, -1);
    float value = float(degrees);
    value += float(minutes) / 60.0f;
    value += float(seconds) / 3600.0f;
    // The digits after the dot are counted as hundredths of a second, which is 3600 · 100 per
    // degree.
    value += float(hundredths) / 360000.0f;
    if (negative)
        value = -value;
    return QString::asprintf("%.8f", double(value));
}

int captureTimeFromDateTime(const QString& value)
{
    QString text = value.trimmed();
    // Turning the blank into a colon lets the date and time split together, so "2020:03:01
    // 12:00:00" gives six fields.
    text.replace(QLatin1Char(' '), QLatin1Char(':'));
    const QStringList fields = text.split(QLatin1Char(':'));
    if (fields.size() < 6)
        return -1;
    int v[6];
    for (int i = 0; i < 6; ++i)
        v[i] = fields[i].toInt();
    const int year = v[0], month = v[1], day = v[2];
    // Only year and month are checked; day and time fields are used as they are.
    if (year < 1980 || year > 2054 || month < 1 || month > 12)
        return -1;
    static const int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int days = 365 * (year - 1980);
    for (int y = 1980; y < year; ++y)
        days += (y % 4 == 0) ? 1 : 0;
    for (int m = 0; m < month - 1; ++m)
        days += kMonthDays[m];
    if (year % 4 == 0 && month >= 3)
        days += 1;
    // For example, 1981-03-01 gives 365 + 1 (leap 1980) + 59 = 425 days, which is 36 720 000 s.
    days += day - 1;
    // From 2048-01-19 on the seconds no longer fit the field: no time then.
    const int64_t seconds = int64_t(days) * 86400 + int64_t(v[3]) * 3600 + int64_t(v[4]) * 60 + v[5];
    return seconds > std::numeric_limits<int>::max() ? -1 : int(seconds);
}

QString exifTableRow(const QString& key, const QString& value, const QString& description)
{
    const QString third = description.isEmpty() ? QStringLiteral("&nbsp;") : description.toHtmlEscaped();
    // The three columns have fixed widths of 125, 200 and 200 pixels.
    return QStringLiteral("<TR><TD width=\"125\">%1</TD><TD width=\"200\">%2</TD><TD width=\"200\">%3</TD></TR>")
        .arg(key.toHtmlEscaped(), value.toHtmlEscaped(), third);
}
