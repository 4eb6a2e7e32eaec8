// Mirror and flip in place. A mirror task swaps pixel i with width - 1 - i in
// each of its rows; a flip task swaps each of its rows y (of the upper half)
// with row height - 1 - y, so no two tasks touch the same memory.
#include "MP_Orientation.h"

#include "MP_Core.h"
#include "MP_Runner.h"
#include "MP_Timer.h"

#include <algorithm>
#include <utility>

namespace {

struct SOrientationContext : SJobContext {
    void* image = nullptr;
};

// One per calling thread: the window, its preview threads and the batch
// call these image services at the same time, outside any chain run.
thread_local SOrientationContext g_context;
thread_local TaskFuncParams g_task;

// Restarts the engine timer before the work (the timer lives in the engine
// state).
void restartEngineTimer() { MP_StartTimer(); }

template <int PS, class T>
void mirrorRows(TaskFuncParams t)
{
    const auto* c = static_cast<const SOrientationContext*>(t.context);
    const int32_t w = c->width;
    for (int32_t y = t.begin; y < t.end; ++y) {
        T* row = static_cast<T*>(c->image) + int64_t(y) * w * PS;
        for (int32_t i = 0; i < w / 2; ++i)
            std::swap_ranges(row + i * PS, row + i * PS + PS, row + int64_t(w - 1 - i) * PS);
    }
}

template <int PS, class T>
void flipRows(TaskFuncParams t)
{
    const auto* c = static_cast<const SOrientationContext*>(t.context);
    const int64_t n = int64_t(c->width) * PS;
    T* image = static_cast<T*>(c->image);
    for (int32_t y = t.begin; y < t.end; ++y)
        std::swap_ranges(image + y * n, image + (y + 1) * n, image + (c->height - 1 - y) * n);
}

// Rows [0, rows) in N slices, N the engine thread count.
void run(MP_TaskFunc worker, void* image, int32_t width, int32_t height, int32_t rows)
{
    restartEngineTimer();
    if (!image || width < 1 || height < 1 || rows < 1)
        return;
    g_context.width = width;
    g_context.height = height;
    g_context.image = image;
    g_task = TaskFuncParams{};
    g_task.context = &g_context;
    MP_RunRowPass(worker, g_task, width, rows);
}

}  // namespace

void MP_MirrorImage_Rows(TaskFuncParams t) { mirrorRows<3, uint16_t>(t); }
void MP_FlipImage_Rows(TaskFuncParams t) { flipRows<3, uint16_t>(t); }
void MP_MirrorPlane8_Rows(TaskFuncParams t) { mirrorRows<1, uint8_t>(t); }
void MP_FlipPlane8_Rows(TaskFuncParams t) { flipRows<1, uint8_t>(t); }

void MP_MirrorImage(uint16_t* image, int32_t width, int32_t height)
{
    run(MP_MirrorImage_Rows, image, width, height, height);
}

void MP_FlipImage(uint16_t* image, int32_t width, int32_t height)
{
    run(MP_FlipImage_Rows, image, width, height, height / 2);
}

void MP_MirrorPlane8(uint8_t* plane, int32_t width, int32_t height)
{
    run(MP_MirrorPlane8_Rows, plane, width, height, height);
}

void MP_FlipPlane8(uint8_t* plane, int32_t width, int32_t height)
{
    run(MP_FlipPlane8_Rows, plane, width, height, height / 2);
}
