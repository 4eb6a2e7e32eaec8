// Reading the EXIF values the program uses from their FreeImage texts: the
// shutter time shown in photographers' steps, GPS positions as decimal
// degrees, the capture time in seconds since 1980, and the HTML rows of the
// EXIF tables.
#pragma once

#include <QString>

struct SExposureTimeText
{
    QString shown;         // the text to show
    float seconds = 0.0f;  // numerator / denominator, 0 without a denominator
};

// "1/4000 sec" → "1/4000 sec", 4000⁻¹ s; "1/98 sec" → "1/100 sec"; "2 sec" → "2 sec", 2 s.
SExposureTimeText exposureTimeText(const QString& value);
// Snaps a reciprocal shutter time to the standard steps.
int snapShutterReciprocal(int c);

// "48:8:22.50" with negative false → "48.13958359" (single-precision sum);
// empty for an empty text.
QString gpsDecimalDegrees(const QString& text, bool negative);

// "yyyy:mm:dd hh:mm:ss" → seconds since 1980-01-01 00:00:00; -1 for a year
// outside 1980..2054, a month outside 1..12, missing fields, or a time past
// the int range (from 2048-01-19 03:14:08 on).
int captureTimeFromDateTime(const QString& value);

// One table row; every text is HTML-escaped, an empty description gives
// "&nbsp;".
QString exifTableRow(const QString& key, const QString& value, const QString& description);
