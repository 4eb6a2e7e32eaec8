// Engine services the analysis and drawing functions use.
#pragma once

#include "MP_Samplers.h"
#include "MP_State.h"
#include "MP_Timer.h"
#include "analysis/views/MP_ColorWheel.h"
#include "image/MP_BoxBlur.h"
#include "image/MP_Resample.h"
#include "image/MP_Statistics.h"
