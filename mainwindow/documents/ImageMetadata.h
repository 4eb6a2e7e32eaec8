// Small FreeImage routines of the main window: resolution, EXIF orientation
// on loading and the IPTC program tags.
#pragma once

#include <FreeImage.h>

#include <QString>

// Both resolutions to trunc(dpi / 0.0254) dots per metre; nothing for null.
void setBitmapDpi(FIBITMAP* bitmap, int dpi);
// Turns and mirrors a freshly loaded bitmap upright from its EXIF
// "Orientation" (any of the eight) when automatic rotation is on, and marks
// its metadata upright (markUpright), so that no later step turns it again.
// Returns the turned bitmap (the given one is then unloaded) or the given one,
// also when the turn fails.
FIBITMAP* applyExifOrientation(FIBITMAP* bitmap, bool autoRotate);
// Sets every orientation the bitmap's metadata carries (the EXIF tag, the
// EXIF block a JPEG writes out, the XMP packet) to upright, so that a file
// written with them shows its pixels as they are.
void markUpright(FIBITMAP* bitmap);
// An ASCII tag (length and count strlen(value) + 1) under the model and key.
void setMetadataTag(FREE_IMAGE_MDMODEL model, FIBITMAP* bitmap, const char* key, const QByteArray& value);
// IPTC "OriginatingProgram" and "ProgramVersion".
void setProgramMetadata(FIBITMAP* bitmap);
