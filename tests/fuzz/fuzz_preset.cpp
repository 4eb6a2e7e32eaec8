// Fuzz target: the preset reader, then a run of whatever chain it read over
// a small picture. A preset is shared between users; whatever its operators
// and control rows say, the run must end with a defined result.
#include "FuzzFiles.h"
#include "postprocessing/CPostProcessing.h"

#include <QCoreApplication>

#include <array>
#include <cstdlib>

namespace {

QCoreApplication& application()
{
    static int argc = 1;
    static char name[] = "fuzz_preset";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// A 5 x 4 RGB48 gradient: enough rows and columns for neighbourhoods.
const std::array<uint16_t, 5 * 4 * 3>& picture()
{
    static std::array<uint16_t, 5 * 4 * 3> pixels = [] {
        std::array<uint16_t, 5 * 4 * 3> p{};
        for (size_t i = 0; i < p.size(); ++i)
            p[i] = uint16_t(i * 1093u + 517u);
        return p;
    }();
    return pixels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    application();
    const std::string& path = fuzz_files::ScratchPath(".ini");
    fuzz_files::WriteScratch(path, data, size);
    CPostProcessing chain;
    chain.setFilePath(QString::fromStdString(path));
    chain.readPreset();
    for (const SPostProcessingOperator& op : chain.operators)
        if (op.kernelHash != kernelNameHash(op.kernel))
            std::abort();
    // Long chains are cut: the reader is what is tried here, and a run of
    // hundreds of kernels would only slow the search down.
    if (chain.operators.size() > 8)
        chain.operators.resize(8);
    if (!CPostProcessing::InitBuffer(picture().data(), QSize(5, 4), QSize(5, 4), false))
        std::abort();
    chain.Process(5, 4, false);
    if (CPostProcessing::bufferSize() != QSize(5, 4))
        std::abort();
    return 0;
}
