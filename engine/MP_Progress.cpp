/*
 * Keeps the installed sink and the dispatcher's progress triple in file-level globals.
 * MP_ReportKernelProgress maps done / total to offset + fraction × span and passes it to
 * MP_ReportProgress, which feeds the sink and the engine's progress value.
 */
#include "MP_Progress.h"

#include "MP_State.h"

#include <algorithm>

namespace {
MP_ProgressSink g_sink = nullptr;
// With the handle still at -1 the sink is skipped, but the engine value is still set.
int32_t g_handle = -1;
float g_offset = 0.0f;
float g_span = 1.0f;
}  // namespace

void MP_SetProgressSink(MP_ProgressSink sink) { g_sink = sink; }
MP_ProgressSink MP_GetProgressSink() { return g_sink; }

void MP_ReportProgress(int32_t level, float fraction)
{
    if (level >= 0 && g_sink)
        g_sink(level, fraction);
    MP_SetProgress(fraction);
}

void MP_SetProgressTriple(int32_t handle, float offset, float span)
{
    g_handle = handle;
    g_offset = offset;
    g_span = span;
}

int32_t MP_GetProgressHandle() { return g_handle; }
float MP_GetProgressOffset() { return g_offset; }
float MP_GetProgressSpan() { return g_span; }

void MP_ReportKernelProgress(int64_t done, int64_t total)
{
    if (total <= 0)
        return;
    done = std::clamp<int64_t>(done, 0, total);
    // Offset 0.5, span 0.25 and 3 of 4 done give 0.6875.
    MP_ReportProgress(g_handle, g_offset + float(double(done) / double(total)) * g_span);
}
