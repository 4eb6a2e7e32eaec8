/*
 * OpenCL follows availability. The undo safety limit is a tenth of a known disk size, truncated:
 * 512 GiB gives 51.
 */
#include "OptionsRecord.h"

#include <cmath>

SOptionsRecord defaultOptions(double diskGiB, bool openCLEnabled)
{
    SOptionsRecord options;
    options.openCL = openCLEnabled;
    if (diskGiB > 0)
        options.undoSafetyGiB = std::trunc(diskGiB / 10.0);
    return options;
}

