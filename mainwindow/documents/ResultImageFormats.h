// The result image endings: which FreeImage type, save format, extras and
// message each one gets. Endings are compared without regard to case.
#pragma once

#include "IDocumentHost.h"

#include <FreeImage.h>

#include <QString>

enum class EResultDepth { Bits8, Bits16, Float };

struct SResultFormat
{
    const char* ending;
    EResultDepth depth;
    FREE_IMAGE_FORMAT format;
    bool thumbnail;
    bool master;          // the master image is loaded for its metadata
    const char* written;  // ending under which the file is written; null: as given
    const char* message;  // translated in the context "HDRMainWindow"
};

// The table entry whose ending ends the path ("x.TIFF" as "x.tiff"); null
// for any other path.
const SResultFormat* resultFormatFor(const QString& path);
// The path the file is written under (".pn8" and ".tif32" replace the ending).
QString resultFileName(const QString& path, const SResultFormat& format);
// The FreeImage save flags for the format from the options snapshot. The
// JPEG quality is used in 1..99; otherwise the options' slider decides.
int resultSaveFlags(const SResultFormat& format, const SImageWriteOptions& options, unsigned quality);
// 10..100 from the slider's normalised value.
int jpegQualityFromSlider(float normalized);
