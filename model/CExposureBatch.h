// The batch window's exposure: maps of the current size only, a small
// preview, no import steps, and a full image it may drop in preview mode.
#pragma once

#include "CExposure.h"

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
};
