// The step after a chain's last operator that carries the stencil painter's
// corrections into the result: while the engine's stencil switch is on, the
// document's units are drawn over the buffer, the patches taken from the
// result as it was before the first unit. Positions and sizes are fractions
// of the image, so the preview and the full-size run place them alike.
#pragma once

#include <cstdint>

class CExposureSeries;
class IPostProcessingHost;

// MP_SUCCESS, also when there is nothing to draw; MP_OUTOFMEMORY, the image
// left as it was, when there was no memory to draw the units as the painter
// shows them.
int32_t runStencilStep(IPostProcessingHost& host, const CExposureSeries* series, uint16_t* image,
                    int width, int height);
