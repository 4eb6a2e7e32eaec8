#include "MP_Samplers.h"

void MP_UI_CalcZoomTable(int32_t) {}
