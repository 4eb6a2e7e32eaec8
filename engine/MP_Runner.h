// Parallel row-task runner: fork slices of a pass onto Qt's global thread
// pool and join them in order. The pass helpers implement the engine's
// slicing conventions once; kernel entries call them instead of slicing
// rows themselves.
#pragma once

#include "MP_Core.h"

// Queue one slice (a copy of the ten values is taken at once) on the calling
// thread's list.
void MP_RunTask(MP_TaskFunc worker, TaskFuncParams params);
void MP_StartTask(MP_TaskFunc worker, TaskFuncParams params);
// Wait for every slice the calling thread queued, in queue order, then empty
// its list.
void MP_WaitForTasks();
// Slices the calling thread queued and has not yet joined (for tests and
// diagnostics).
int MP_PendingTaskCount();

// Slice ends. Every end is the truncated quotient computed in 64-bit integer
// arithmetic, so an end that is a whole number is never rounded one short
// (a floating-point i x T / n can come out as 599.999... for 600 and lose
// the last row). Each end is clamped to the total; for i = n (and the last
// band) the end is the total itself.

// End of slice i (1..n) of n over `total` items: trunc(i x total / n).
int32_t MP_SliceEnd(int32_t i, int32_t n, int32_t total);

// End of slice i (1..n) of band b (0..bands-1) of rows cut into `bands`
// bands of n slices: trunc(i x T / (n x bands) + b x T / bands), taken as
// trunc((b x n + i) x T / (n x bands)).
int32_t MP_BandSliceEnd(int32_t b, int32_t bands, int32_t i, int32_t n, int32_t total);

// Row bands of about bandRows x n rows: max(1, trunc(height / (bandRows n))).
int32_t MP_RowBandCount(int32_t height, int32_t n, int32_t bandRows = 64);

// The slices of MP_RunRowBands, taken one after the other by N walkers like
// the column bands' (N - 1 tasks and the calling thread): a thread that
// finishes early goes on with the next slice, also of the next band, instead
// of waiting at the band's join; progress for band b follows once its slices
// and those of the bands before it are done. For workers whose slices are
// independent: a slice must not read rows another band writes, and t.index
// does not name a buffer of one thread's own (two bands' slices with the same
// index may run at once).
void MP_RunRowBandsQueued(MP_TaskFunc worker, TaskFuncParams tfp, int32_t width, int32_t height,
                          int32_t progressEvery = 1, int32_t bandRows = 64);

// Interleaved column bands: max(1, multiplier x trunc(width / (64 n))).
int32_t MP_ColumnBandCount(int32_t width, int32_t n, int32_t multiplier = 1);

// First column of column band k of `bands` over `width` columns (k = bands
// gives the end of the last band): trunc(width x k / bands), within 0..width.
int32_t MP_ColumnBandStart(int32_t k, int32_t bands, int32_t width);

// Lookup-table pass: entries 0..entries-1 in N slices (end = int(i*entries/N)),
// one join, no progress. The template's params and context are kept.
void MP_RunTablePass(MP_TaskFunc worker, TaskFuncParams tfp, int32_t entries = 65536);

// Row pass: rows 0..height-1 in N slices, columns x0 = 0, x1 = width; one join.
void MP_RunRowPass(MP_TaskFunc worker, TaskFuncParams tfp, int32_t width, int32_t height);

// The same in at most maxSlices slices (a pass whose per-slice sums have
// that many slots); slice i gets index i.
void MP_RunRowPassCapped(MP_TaskFunc worker, TaskFuncParams tfp, int32_t width, int32_t height,
                         int32_t maxSlices);

// Column or table-row pass: items first..first+total-1 in N slices (begin and
// end carry absolute values); one join. Rows x0/x1 are left as in the template.
void MP_RunColumnPass(MP_TaskFunc worker, TaskFuncParams tfp, int32_t total, int32_t first = 0);

// Row bands: n = max(1, int(H / (bandRows N))) bands of N slices (bandRows
// 64 unless a kernel names another); after each band's join, progress
// offset + done/H * span through the dispatcher's triple when the band
// index + 1 is a multiple of progressEvery (or it is the last band); a
// negative progressEvery reports nothing.
void MP_RunRowBands(MP_TaskFunc worker, TaskFuncParams tfp, int32_t width, int32_t height,
                    int32_t progressEvery = 1, int32_t bandRows = 64);

// Interleaved column bands: nb = max(1, int(W / (64 N))) bands; slice i of a
// band starts at the band's first column + i and takes every N-th column
// (stride in spare0) up to the band's end (x1); rows 0..H (begin/end).
// bandMultiplier m gives nb = max(1, m x int(W / (64 N))) narrower bands.
// With a group width g > 1 the band is cut into G groups of g neighbouring
// columns (counted from its first column, the last one possibly narrower)
// and slice i takes the contiguous run of groups trunc(i G / N) ..
// trunc((i + 1) G / N) - 1, handed over as a single group (spare0 1, spare1
// the run's width x1 - x0; empty runs are not queued): a worker can treat g
// neighbouring pixels side by side, each thread keeps the search windows of
// its own columns in its cache, and threads share cache lines of the
// destination only at the ends of their runs; each run comes as four
// slices of neighbouring row chunks (trunc(r H / 4) .. trunc((r + 1) H / 4),
// empty chunks not queued). g = 1 leaves spare1 1.
// The slices of all bands, band by band, are taken in order by N walkers
// (N - 1 tasks and the calling thread): at most N run at once, and a thread
// done with its slice takes the next one, of the next band too, instead of
// waiting at the band's join. Progress offset + (k + 1) / nb x span follows
// once every slice of band k (and of the bands before it) is done.
void MP_RunColumnBands(MP_TaskFunc worker, TaskFuncParams tfp, int32_t width, int32_t height,
                       int32_t progressEvery = 1, int32_t bandMultiplier = 1,
                       int32_t groupWidth = 1);

// Single-task pass: the whole range in one slice; one join.
void MP_RunSingleTask(MP_TaskFunc worker, TaskFuncParams tfp);

// memcpy of `bytes` bytes in N slices of whole 64 KiB blocks; one join.
// The buffers must not overlap.
void MP_ParallelCopy(void* dst, const void* src, size_t bytes);
