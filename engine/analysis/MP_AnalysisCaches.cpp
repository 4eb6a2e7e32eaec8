// Engine-static caches of the analysis and rendering services.
#include "MP_AnalysisCaches.h"

#include <cstdlib>

namespace {
SMaskBuffer g_maskBuffer;
uint32_t* g_brushCursor = nullptr;
}  // namespace

SMaskBuffer& MP_GetMaskBuffer() { return g_maskBuffer; }
uint32_t*& MP_GetBrushCursorCache() { return g_brushCursor; }

void MP_ReleaseAnalysisCaches()
{
    std::free(g_maskBuffer.image);
    g_maskBuffer.image = nullptr;
    g_maskBuffer.width = 0;
    // Width 0 and height -1 are the values SMaskBuffer starts with, so the next mask request
    // rebuilds it; mode is kept as it was.
    g_maskBuffer.height = -1;
    std::free(g_brushCursor);
    g_brushCursor = nullptr;
}
