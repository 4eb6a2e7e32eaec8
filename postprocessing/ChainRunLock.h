// The one lock around every chain run: the main render and the preset
// thumbnails share the working buffers and the kernels' static state.
#pragma once

#include <QMutex>

QMutex& chainRunLock();
