#pragma once
// Internal argument tests of the plug-ins: a failed test throws the
// argument-check code, which the selector dispatchers catch once.

#include "common/HostInterface.h"

inline void pluginCheck(bool condition) {
  if (!condition) {
    throw kErrArgumentCheck;
  }
}
