// Final-blend row workers run as a pass of their own after a kernel's last
// filter pass: the filtered result (third image) is blended over the source
// into the destination.
#pragma once

#include "MP_Core.h"

// Rows [begin, end) of the destination: the layer method and opacity of the
// job context (method, opacity) over source and third image, then the
// geometry opacity of the prepared sets (geometry row 5 of the kernels that
// use it); each channel stored as trunc(65535 x value). The destination may
// be the source.
void MP_BlendLayerGeometryG5b_Rows(TaskFuncParams t);
