// Engine timers on a monotonic clock. Counter values are nanoseconds as
// doubles; results are milliseconds.
#pragma once

// Stores the current counter value as the timer start.
void MP_StartTimer();
// Milliseconds since the last MP_StartTimer (or MP_Init).
double MP_GetTimerMs();
// The current counter value.
double MP_GetPerfCounter();
// Milliseconds since a value t taken with MP_GetPerfCounter.
double MP_GetElapsedMs(double t);
