/*
 * Owns the one static function table and returns its address.
 */
#include "MP_FunctionTable.h"

namespace {
float g_functionTable[MP_FUNCTION_TABLE_SIZE];
}

float* MP_GetFunctionTable() { return g_functionTable; }
