// The engine interface: everything the program calls of the engine.
#pragma once

#include "MP_Core.h"
#include "MP_Progress.h"
#include "MP_Runner.h"
#include "MP_State.h"
