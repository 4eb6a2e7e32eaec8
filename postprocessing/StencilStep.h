// The step after a chain's last operator that carries the stencil painter's
// corrections into the result: while the engine's stencil switch is on, the
// document's units are drawn over the buffer, the patches taken from the
// result itself. Positions and sizes are fractions of the image, so the
// preview and the full-size run place them alike.
#pragma once

#include <cstdint>

class CExposureSeries;
class IPostProcessingHost;

// True when units were drawn.
bool runStencilStep(IPostProcessingHost& host, const CExposureSeries* series, uint16_t* image,
                    int width, int height);
