// The stored user options as a plain record: what "options.ini" holds, one
// member per key, with the program's defaults. The options window copies
// its controls into this record before writing and back after reading.
#pragma once

#include <QString>

#include <array>

struct SOptionsRecord {
    // Standard folders: projects, series, single images, results, presets.
    std::array<QString, 5> paths;
    bool useOriginalPath = true;
    int saveFormat = 2;  // 0 TIF 8-bit, 1 JPEG 8-bit, 2 TIFF 16-bit
    std::array<QString, 4> editors;
    int externalIndex = 0;  // 0..3
    QString exportPrefix;
    QString exportSuffix = QStringLiteral("Mireval");
    double gamma = 2.2;
    bool gammaView = false;
    bool openCL = true;
    bool undoSave = true;
    int undoAmountIndex = 5;
    double undoSafetyGiB = 1.0;
    bool toolTips = true;
    float jpgPosition = float(95 - 10) / 90.0f;  // slider position 0..1
    bool jpgProgressive = false;
    bool jpgOptimize = false;
    int tifCompression = 3;
    int pngCompression = 2;
    bool pngInterlace = false;

    bool operator==(const SOptionsRecord&) const = default;
};

// The defaults of all stored options. diskGiB is the total size of the disk
// holding the settings folder (0 or less when unknown); openCLEnabled tells
// whether the OpenCL choice is offered at all.
SOptionsRecord defaultOptions(double diskGiB, bool openCLEnabled);

