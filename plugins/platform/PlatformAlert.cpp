/*
 * Writes the caption and text as one line to standard error, with empty text in place of a null.
 */
#include "platform/PlatformAlert.h"

#include <cstdio>

void platformShowMessage(const char* caption, const char* text) {
  std::fprintf(stderr, "%s: %s\n", caption != nullptr ? caption : "", text != nullptr ? text : "");
  std::fflush(stderr);
}
