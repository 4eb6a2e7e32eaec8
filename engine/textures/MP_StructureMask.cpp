// The texture family's mask table.
#include "textures/MP_StructureMask.h"

#include "MP_Curves.h"

namespace {
float s_mask[65536];
}

float* MP_GetTextureMaskTable() { return s_mask; }

void MP_calcPixelStructureDouble_Lut(TaskFuncParams t)
{
    const float* c = t.params->p[MP_STRUCTURE_MASK_CURVE_ROW];
    // The curve row interleaves its twelve values: the even slots c[0..10] are passed first, then
    // the odd slots c[1..11].
    MP_FillSplineLut(t.begin, t.end, s_mask, c[0], c[2], c[4], c[6], c[8], c[10], c[1], c[3], c[5],
                     c[7], c[9], c[11]);
}
