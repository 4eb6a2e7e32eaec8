// Fuzz target: the filter plug-in reading the processed exchange image back
// into the host document. Input: the document kind (RGB or grey, 8, 16 or
// 32 bits), its width and height (1..8), then the processed file.
#include "FuzzFiles.h"
#include "filter/FilterPlugin.h"

#include <cstring>
#include <vector>

namespace {

int16_t acceptChunk() { return 0; }

struct SKind {
    int16_t mode, depth, planes;
};
const SKind kKinds[] = {{kHostRGBMode, 8, 3},     {kHostRGB48Mode, 16, 3},
                        {kHostRGB96Mode, 32, 3},  {kHostGrayScaleMode, 8, 1},
                        {kHostGray16Mode, 16, 1}, {kHostGray32Mode, 32, 1}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace FilterPlugin;
    if (size < 3)
        return 0;
    const SKind kind = kKinds[data[0] % 6];
    const int16_t w = int16_t(1 + data[1] % 8), h = int16_t(1 + data[2] % 8);
    const std::string& path = fuzz_files::ScratchPath(".exchange");
    fuzz_files::WriteScratch(path, data + 3, size - 3);

    std::vector<uint8_t> out(size_t(w) * 4 * 4 + 64);
    BigDocumentStruct big{};
    FilterRecord record{};
    record.imageSize = HostPoint{h, w};
    record.planes = kind.planes;
    record.imageMode = kind.mode;
    record.depth = kind.depth;
    record.outData = out.data();
    record.outRowBytes = int32_t(out.size());
    record.advanceState = acceptChunk;
    record.bigDocumentData = &big;

    static intptr_t handle = 0;  // the globals, kept between runs as a host keeps them
    int16_t result = 0;
    if (lockGlobals(record, &handle, &result) != kErrNone)
        std::abort();
    SFilterGlobals& g = *currentGlobals();
    std::strncpy(g.processedPath, path.c_str(), sizeof g.processedPath - 1);
    if (openProcessedFile() != kErrNone)
        std::abort();
    readProcessedImage();
    closeProcessedFile();
    return 0;
}
