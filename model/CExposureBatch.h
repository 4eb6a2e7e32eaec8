// The batch window's exposure: maps of the current size only, a small
// preview, no import steps, and a full image it may drop in preview mode.
#pragma once

#include "CExposure.h"

class CBitmapRows;

class CExposureBatch : public CExposure
{
public:

    bool Allocate() override;
    void Clear() override;
    bool SetImage(const QString& path, FIBITMAP* bitmap) override;
    // Converts without taking the bitmap (it stays with the caller).
    bool Load(FIBITMAP* bitmap, float rawPreviewLuminance) override;
    bool Convert(FIBITMAP* bitmap, float rawPreviewLuminance) override;
    void FreeFullBuffer();

    // The browser leaves out pictures with a side shorter than this.
    static constexpr unsigned kSmallestSide = 250;
    static bool IsTooSmall(unsigned width, unsigned height)
    {
        return width < kSmallestSide || height < kSmallestSide;
    }

private:
    // The weight and correction maps of the current size (preview or full)
    // and their pixel count.
    struct SCurrentMaps {
        uint16_t*& weight;
        int16_t*& correction;
        int64_t count;
    };
    SCurrentMaps currentMaps();
    // The buffers of a conversion as Allocate leaves them, except that the
    // image the conversion writes whole is not cleared: the full-size one,
    // or, when the conversion goes straight into the preview, the preview
    // (and there is no full-size image then).
    bool allocateForConversion(bool intoPreview);
    // The preview resampled from the bitmap's rows as they are converted.
    bool convertIntoPreview(CBitmapRows& rows);
};
