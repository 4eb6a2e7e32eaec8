// Storage of the engine-wide signed-difference tables.
#include "MP_DifferenceTables.h"

namespace {

float g_diffReciprocal[2 * MP_DIFF_TABLE_HALF];
float g_diffPower[2 * MP_DIFF_TABLE_HALF];

}  // namespace

float* MP_GetDifferenceReciprocalTable() { return g_diffReciprocal + MP_DIFF_TABLE_HALF; }
float* MP_GetDifferencePowerTable() { return g_diffPower + MP_DIFF_TABLE_HALF; }
