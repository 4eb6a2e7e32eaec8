// The engine interface: everything the program calls of the engine.
#pragma once

#include "MP_Blend.h"
#include "MP_Classify.h"
#include "MP_Core.h"
#include "MP_Curves.h"
#include "MP_Dispatcher.h"
#include "MP_Init.h"
#include "MP_KernelRows.h"
#include "MP_Progress.h"
#include "MP_Runner.h"
#include "MP_Samplers.h"
#include "MP_State.h"
#include "MP_Textures.h"
