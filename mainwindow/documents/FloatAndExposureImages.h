// Two further image writers: a float bitmap built by the caller (batch
// 32-bit output) and one exposure of a series with its weight as alpha.
#pragma once

#include <FreeImage.h>

#include <QString>

#include <cstdint>

class IDocumentHost;

struct SExposurePlanes
{
    const uint16_t* image = nullptr;      // RGB48, top row first
    const uint16_t* weight = nullptr;     // one value per pixel
    const int16_t* correction = nullptr;  // one signed value per pixel
    int width = 0, height = 0;
};

// ".hdr", ".exr", ".tif32" (LZW, written as ".tif") or ".pfm"; the bitmap
// stays the caller's. True when written; other endings write nothing.
bool saveFloatImage(const QString& path, FIBITMAP* bitmap);
// ".tif": 8-bit BGRA, ".tiff": RGBA16; alpha = clamp(weight + correction)
// with the flag, else opaque. Master metadata when the master loads.
bool writeExposureImage(IDocumentHost* host, const QString& path, const SExposurePlanes& planes, bool alpha,
                        const QString& masterPath);
