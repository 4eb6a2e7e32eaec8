/*
 * Builds the default post-processing chain. It searches a fresh built-in catalogue for two denoise
 * kernels in order and appends each one found.
 */
#include "DefaultChain.h"

#include "postprocessing/CPostProcessing.h"
#include "postprocessing/OperatorCatalogue.h"

std::unique_ptr<CPostProcessing> makeDefaultPostProcessing()
{
    COperatorCatalogue catalogue;
    catalogue.addBuiltIn();
    auto chain = std::make_unique<CPostProcessing>();
    chain->setDisplayName(QStringLiteral("Standard"));
    for (const char* kernel : {"MP_calcPixelDeNoiseLumHD", "MP_calcPixelDeNoiseColor"}) {
        const int index = catalogue.indexOfKernel(QLatin1String(kernel));
        // A kernel the catalogue lacks is skipped without error.
        if (index >= 0)
            chain->operators.append(makeChainOperator(catalogue.operators()[index], builtInSplinePreset));
    }
    if (chain->operators.isEmpty())
        return nullptr;
    return chain;
}
