// Small FreeImage routines of the main window: resolution, EXIF orientation
// on loading and the IPTC program tags.
#pragma once

#include <FreeImage.h>

#include <QString>

// Both resolutions to trunc(dpi / 0.0254) dots per metre; nothing for null.
void setBitmapDpi(FIBITMAP* bitmap, int dpi);
// Turns a freshly loaded bitmap upright from its EXIF "Orientation" when
// automatic rotation is on. Returns the turned bitmap (the given one is then
// unloaded) or the given one.
FIBITMAP* applyExifOrientation(FIBITMAP* bitmap, bool autoRotate);
// An ASCII tag (length and count strlen(value) + 1) under the model and key.
void setMetadataTag(FREE_IMAGE_MDMODEL model, FIBITMAP* bitmap, const char* key, const QByteArray& value);
// IPTC "OriginatingProgram" and "ProgramVersion".
void setProgramMetadata(FIBITMAP* bitmap);
