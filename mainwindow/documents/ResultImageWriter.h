// The one routine that turns an engine image (RGB48, top row first) into an
// image file, in the format the caller chose or that of the path's ending.
// It reports on progress level 4 and never shows a dialog.
#pragma once

#include <QString>

#include <cstdint>

class IDocumentHost;
struct SCropData;
struct SResultFormat;

// format: how the file is written; null (no format) and no image are told
// as a file error and write nothing.
// quality: JPEG quality in 1..99, anything else lets the options decide.
// blend: float formats merge the series' exposures (only without crop).
// masterPath: the source whose metadata the file receives (may be empty).
// Returns true when the file was written whole; every false is told on
// progress level 4 with the path.
bool writeResultImageAs(IDocumentHost* host, const QString& path, const SResultFormat* format,
                        const uint16_t* image, unsigned quality, bool blend, int width, int height,
                        const QString& masterPath, const SCropData* crop);
// The same in the format of the path's ending (without regard to case).
bool writeResultImage(IDocumentHost* host, const QString& path, const uint16_t* image, unsigned quality,
                      bool blend, int width, int height, const QString& masterPath,
                      const SCropData* crop);
// "Dateifehler: <path> konnte nicht erstellt werden" on level 4, in red.
void reportResultFileError(const QString& path);

// The high bytes as a plain 8-bit JPEG with the given FreeImage quality; no
// metadata, thumbnail or messages. False unless the path ends in ".jpg".
bool writeJpeg8(const QString& path, const uint16_t* image, int quality, int width, int height);
