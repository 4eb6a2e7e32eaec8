// Progress of kernels: the engine's progress value is kept in the state; this
// forwards a report to the progress window through a sink that the
// application installs, and holds the dispatcher's progress triple.
#pragma once

#include <cstdint>

// Receives (level, fraction) for levels of 0 or more. Installed by the
// application; may be null (no progress window).
using MP_ProgressSink = void (*)(int32_t level, float fraction);

void MP_SetProgressSink(MP_ProgressSink sink);
MP_ProgressSink MP_GetProgressSink();

// Forwards to the sink when level >= 0 and a sink is installed, then raises
// the engine's progress value (MP_SetProgress).
void MP_ReportProgress(int32_t level, float fraction);

// The progress triple stored by the dispatcher before every kernel run.
void MP_SetProgressTriple(int32_t handle, float offset, float span);
int32_t MP_GetProgressHandle();
float MP_GetProgressOffset();
float MP_GetProgressSpan();

// Reports offset + done / total * span with the stored handle (done is
// clamped to total so a report never overshoots its span).
void MP_ReportKernelProgress(int64_t done, int64_t total);
