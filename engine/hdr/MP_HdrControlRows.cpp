// Control rows of the hdr kernels' controls structs (MP_ControlRows.h).
#include "MP_ControlRows.h"

std::span<const MP_KernelControlRows> MP_HdrControlRows() { return {}; }
