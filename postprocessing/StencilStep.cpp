/*
 * Draws the stencil corrections over the image only while the engine's stencil switch is on; a
 * null image or no correction set from the host counts as nothing to do.
 */
#include "StencilStep.h"

#include "PostProcessingHost.h"

#include "MP_Core.h"
#include "MP_State.h"
#include "views/tools/StencilCorrections.h"
#include "views/tools/StencilTable.h"

int32_t runStencilStep(IPostProcessingHost& host, const CExposureSeries* series, uint16_t* image,
                       int width, int height)
{
    if (MP_GetStencilActive() == 0 || !image)
        return MP_SUCCESS;
    const SCompactStencils* stencils = host.stencilCorrections(series);
    if (!stencils)
        return MP_SUCCESS;
    // Only OutOfMemory becomes an error code; every other result of applyStencils reports
    // MP_SUCCESS.
    return applyStencils(*stencils, image, width, height) == EStencilsApplied::OutOfMemory
               ? MP_OUTOFMEMORY
               : MP_SUCCESS;
}
