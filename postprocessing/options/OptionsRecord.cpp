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

int undoAmountForIndex(int index)
{
    static constexpr int kAmounts[] = {1, 5, 10, 20, 50, (1 << 27) - 1};
    if (index < 0 || index >= int(std::size(kAmounts)))
        return 1;
    return kAmounts[index];
}
