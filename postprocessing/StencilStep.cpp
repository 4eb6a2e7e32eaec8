#include "StencilStep.h"

#include "PostProcessingHost.h"

#include "MP_State.h"
#include "views/tools/StencilCorrections.h"
#include "views/tools/StencilTable.h"

bool runStencilStep(IPostProcessingHost& host, const CExposureSeries* series, uint16_t* image,
                    int width, int height)
{
    if (MP_GetStencilActive() == 0 || !image)
        return false;
    const SCompactStencils* stencils = host.stencilCorrections(series);
    return stencils && applyStencils(*stencils, image, width, height);
}
