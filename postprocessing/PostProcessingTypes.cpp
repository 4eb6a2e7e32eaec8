/*
 * Maps a control kind to its value count and hashes kernel names with qHash.
 */
#include "PostProcessingTypes.h"

#include <QHash>

int parameterValueCount(int kind)
{
    static const int counts[] = {1, 2, 12, 5, 4, 2, MP_MAX_PARAMETERSETS};
    return kind >= eSLIDER && kind <= eGEO ? counts[kind] : 0;
}

uint32_t kernelNameHash(const QString& kernel) { return uint32_t(qHash(kernel)); }
