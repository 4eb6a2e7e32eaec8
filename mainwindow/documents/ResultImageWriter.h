// The one routine that turns an engine image (RGB48, top row first) into an
// image file; the path's ending picks format and depth. It reports on
// progress level 4 and never shows a dialog.
#pragma once

#include <QString>

#include <cstdint>

class IDocumentHost;
struct SCropData;

// quality: JPEG quality in 1..99, anything else lets the options decide.
// blend: float endings merge the series' exposures (only without crop).
// masterPath: the source whose metadata the file receives (may be empty).
// Returns true when the file was written.
bool writeResultImage(IDocumentHost* host, const QString& path, const uint16_t* image, unsigned quality,
                      bool blend, int width, int height, const QString& masterPath,
                      const SCropData* crop);

// The high bytes as a plain 8-bit JPEG with the given FreeImage quality; no
// metadata, thumbnail or messages. False unless the path ends in ".jpg".
bool writeJpeg8(const QString& path, const uint16_t* image, int quality, int width, int height);
