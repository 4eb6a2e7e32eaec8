/*
 * A single recursive mutex for the whole process, constructed on first use.
 */
#include "model/EngineRunLock.h"

QRecursiveMutex& engineRunLock()
{
    static QRecursiveMutex lock;
    return lock;
}
