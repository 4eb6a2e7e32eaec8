// The one lock around engine work that may run beside another thread's:
// the engine keeps one scratch buffer, one task pool and the kernels' job
// state for the whole process, so a preset thumbnail rendering on a worker
// must never overlap a merge, a chain run or a document step of the GUI
// thread. Recursive: a locked step may call another locked step.
#pragma once

#include <QMutexLocker>
#include <QRecursiveMutex>

QRecursiveMutex& engineRunLock();

// Holds the engine lock for its scope.
using CEngineRunGuard = QMutexLocker<QRecursiveMutex>;
