// Kernel execution scheduler: where a kernel runs (CPU, OpenCL CPU device,
// OpenCL GPU device), whole or in stripes of 500 rows, in packs of rows with
// progress between them, with the CPU dispatcher as the fallback of every
// failed device run. Consecutive whole-image runs may keep their image in
// the two device buffer slots.
#include "opencl/OpenCLManager.h"

#include "MP_Classify.h"
#include "MP_Controls.h"
#include "MP_Curves.h"
#include "MP_Dispatcher.h"
#include "MP_KernelRows.h"
#include "MP_Progress.h"
#include "MP_State.h"
#include "MP_Timer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Must equal the stripe height in the plan: runStripes sizes its buffers as 2r plus this many
// rows.
constexpr int32_t kStripeHeight = 500;
// Images with more pixels than this are never given a device mode by chooseMode; only a forced
// mode can still apply.
constexpr double kDevicePixelLimit = 715827882.0;
// The whole parameter block is uploaded to the device as raw bytes for every run and every stripe.
constexpr size_t kParamBytes = sizeof(MP_Params);
constexpr float kLoopstepScale = 17.5f;
// Minimum time between two calls of the progress hook during pack runs.
constexpr double kProgressIntervalMs = 100.0;

// Indexed by the calculation mode, this is used only by the timing log; values outside 0..3 read
// "none".
const char* modeName(int32_t mode)
{
    static const char* const names[] = {"none", "CPU", "OCL_CPU", "OCL_GPU"};
    return mode >= 0 && mode <= 3 ? names[mode] : "none";
}

// Names longer than 255 characters are cut, the buffer is always terminated, and a null name
// becomes an empty string.
void copyName(char (&buffer)[256], const char* name)
{
    std::strncpy(buffer, name ? name : "", sizeof(buffer) - 1);
    buffer[sizeof(buffer) - 1] = '\0';
}

// Each factor is taken as unsigned 32-bit before the size_t product.
size_t imageBytes(int32_t width, int32_t height, int32_t bpp)
{
    return size_t(uint32_t(width)) * size_t(uint32_t(height)) * size_t(uint32_t(bpp));
}

}  // namespace

// The kernel name is ignored, so every kernel gets the same engine-wide multiplier.
float OpenCLManager::kernelUnitMultiplier(const char*) const
{
    return MP_GetUnitKernelMultiplier();
}

void OpenCLManager::calcKernelWidths(int32_t radius, MP_Params* params)
{
    MP_CalcKernelWidths(radius, params);
}

void OpenCLManager::setCPUKernelRunner(MP_CPUKernelRunner runner) { m_cpuRunner = runner; }

// A nonzero byte count means the input slot holds an image that the host copy lacks.
bool OpenCLManager::hasDeviceImage() const { return m_deviceImageBytes > 0; }

// ---------------------------------------------------------------------------
// Block and mode
// ---------------------------------------------------------------------------
void OpenCLManager::fillEngineFields(const char* name, int32_t width, int32_t height,
                                     MP_Params* params)
{
    // The header holds of the CPU dispatcher, so that a device run reads the
    // same luminance weights and preview scale.
    MP_HoldHeaderValues(params);
    // Geometry sets are scanned from the last one down. The count is the highest set whose first
    // value is nonzero, plus one: if only sets 0 and 2 are used it is 3, and with none used, or a
    // geometry row out of range, it stays 0.
    params->geometry_needed = 0;
    const int32_t g = MP_GetKernelGeometryRow(name);
    if (g >= 0 && g < MP_MAX_PARAMETER)
        for (int32_t s = MP_MAX_GEOMETRYSETS - 1; s >= 0; --s)
            if (params->p[g][8 * s] != 0.0f) {
                params->geometry_needed = s + 1;
                break;
            }
    const int32_t c = MP_GetKernelCurveRow(name);
    if (c >= 0 && c < MP_MAX_PARAMETER) {
        const float* q = params->p[c];
        // The spline takes the six even entries as one coordinate and the six odd entries as the
        // other.
        MP_CalcSplineCoefficients(q[0], q[2], q[4], q[6], q[8], q[10], q[1], q[3], q[5], q[7], q[9],
                                  q[11], params);
    }
    params->panoramamode = MP_GetPanoramaMode();
    params->tmedgeprotectexp = MP_GetTMEdgeProtectExp();
    params->tmedgeprotectmul = MP_GetTMEdgeProtectMul();
    params->width = width;
    params->height = height;
    // Whole runs start at row 0; runStripes overwrites this for each stripe.
    params->y_offset = 0;
}

// The mode is global UI state that every later step reads back. The CPU is the default, the OpenCL
// CPU device is set when its allocation limit exceeds the need, and the GPU then overrides it when
// it fits too. A forced mode wins over all of these, even for oversized images, but never for a
// CPU-only kernel.
void OpenCLManager::chooseMode(const char* name, int32_t width, int32_t height, double need)
{
    MP_UI_SetCalcMode(MP_CALCMODE_CPU);
    const bool cpuOnly = MP_KernelIsCPUOnly(name) != 0;
    if (double(uint32_t(width)) * double(uint32_t(height)) <= kDevicePixelLimit && !cpuOnly) {
        if (MP_UI_GetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU) > need)
            MP_UI_SetCalcMode(MP_CALCMODE_OPENCL_CPU);
        if (MP_UI_GetMaxMemAllocSize(MP_CALCMODE_OPENCL_GPU) > need)
            MP_UI_SetCalcMode(MP_CALCMODE_OPENCL_GPU);
    }
    const EMPCalcMode forced = MP_UI_GetCalcForceMode();
    if (forced != MP_CALCMODE_NONE && !cpuOnly)
        MP_UI_SetCalcMode(forced);
}

// ---------------------------------------------------------------------------
// executeKernel
// ---------------------------------------------------------------------------
int32_t OpenCLManager::executeKernel(const char* name, int32_t width, int32_t height,
                                     uint16_t* source, uint16_t* destination, int32_t sourceBpp,
                                     int32_t destinationBpp, MP_Params* params,
                                     int32_t progressHandle, float progressOffset,
                                     float progressSpan, bool uploadInput, bool downloadOutput)
{
    MP_StartTimer();
    // The name is kept in the manager's own buffer for the rest of the call.
    copyName(m_executeName, name);
    const char* kernel = m_executeName;
    if (!params)
        return MP_ZEROPOINTER;
    // A kernel without effect returns at once and leaves the destination untouched.
    if (MP_KernelHasEffect(kernel, params) == 0)
        return MP_SUCCESS;

    fillEngineFields(kernel, width, height, params);
    // Empty or negative sizes go straight to the CPU runner, which does the checking.
    if (width <= 0 || height <= 0)  // nothing for a device to do; the CPU path checks it
        return runOnCPU(kernel, width, height, source, destination, sourceBpp, destinationBpp,
                        params, progressHandle, progressOffset, progressSpan);
    int32_t r = std::max(1, MP_GetKernelRadius(kernel, params));
    const double bpp = double(sourceBpp) + double(destinationBpp);
    // This is the need of a stripe run: two buffers of r + 250 rows. For width 4000, 6 + 6 bytes
    // per pixel and r 10, that is 12 × 260 × 2 × 4000 = 24,960,000 bytes.
    chooseMode(kernel, width, height, bpp * (double(r) + 250.0) * 2.0 * double(uint32_t(width)));

    params->unit_kernel_multiplier = kernelUnitMultiplier(kernel);
    params->anim_count = MP_GetAnimCount();
    // The same loopstep value goes to both the GPU and the CPU fields, so both paths read one
    // setting.
    float m = MP_GetLoopstepMultiplier() * MP_GetKernelLoopstepFactor(kernel);
    m = m * kLoopstepScale;
    params->gpu_loopstep_mulitplier = m;
    params->cpu_loopstep_mulitplier = m;
    // From here on r is the scaled radius, which decides both the kernel widths and the choice
    // between whole and stripes.
    r = std::max(1, MP_FloatToInt(float(r) * params->unit_kernel_multiplier));
    calcKernelWidths(r, params);

    // Sizes in double: the whole-image estimate exceeds 32 bits for large images.
    const bool whole = height < r + kStripeHeight || MP_KernelNeedsWholeImage(kernel) == 1 ||
                       MP_UI_GetMaxMemAllocSize(MP_UI_GetCalcMode()) >
                           bpp * double(uint32_t(width)) * double(uint32_t(height));
    // These labels appear only in the timing log.
    const char* split = "komplett";
    int32_t result;
    if (whole) {
        result = executeKernelWhole(kernel, width, height, source, destination, sourceBpp,
                                    destinationBpp, params, progressHandle, progressOffset,
                                    progressSpan, uploadInput, downloadOutput);
    } else {
        split = "zerlegt";
        // The preset failure sends a CPU-mode image straight to the CPU runner.
        result = MP_OPENCLFAILED;
        if (MP_UI_GetCalcMode() != MP_CALCMODE_CPU)
            result =
                runStripes(kernel, width, height, source, destination, sourceBpp, destinationBpp,
                           params, r, progressHandle, progressOffset, progressSpan);
        // A failed stripe run never touches the destination, because stripes land in a scratch
        // buffer first. The CPU rerun therefore starts from the unchanged host data.
        if (MP_UI_GetCalcMode() == MP_CALCMODE_CPU || result != MP_SUCCESS) {
            split = "komplett";
            result = runOnCPU(kernel, width, height, source, destination, sourceBpp, destinationBpp,
                              params, progressHandle, progressOffset, progressSpan);
        }
    }
    // Logs the milliseconds since the timer started, the kernel, the mode, whole or striped, the
    // scaled radius, the stripe height and the result.
    if (MP_GetTimingLog())
        std::printf("%11.4f ms %s/%s/%s(%d,%d),Err:%d\n", MP_GetTimerMs(), kernel,
                    modeName(MP_UI_GetCalcMode()), split, r, kStripeHeight, result);
    return result;
}

// ---------------------------------------------------------------------------
// CPU fallback
// ---------------------------------------------------------------------------
int32_t OpenCLManager::runOnCPU(const char* name, int32_t width, int32_t height, uint16_t* source,
                                uint16_t* destination, int32_t sourceBpp, int32_t destinationBpp,
                                MP_Params* params, int32_t progressHandle, float progressOffset,
                                float progressSpan)
{
    // The previous kernel of a device chain left this kernel's input only on
    // the device: bring it back to the host before the CPU reads it.
    if (hasDeviceImage() && m_deviceImageBytes == imageBytes(width, height, sourceBpp))
        restoreHostSource(source, m_deviceImageBytes);
    // The source is restored only when the device image has exactly the source's size. After that,
    // the chain ends and the slots are freed.
    releaseSlots();

    // The CPU mode is set here, so the timing log reports CPU even after a device attempt.
    MP_UI_SetCalcMode(MP_CALCMODE_CPU);
    params->unit_kernel_multiplier = kernelUnitMultiplier(name);
    // The kernel widths are recomputed from the scaled radius, because this path may be entered
    // without executeKernel's set-up.
    calcKernelWidths(std::max(1, MP_FloatToInt(float(MP_GetKernelRadius(name, params)) *
                                               params->unit_kernel_multiplier)),
                     params);
    // Without an installed runner, the kernel dispatcher is used.
    MP_CPUKernelRunner run = m_cpuRunner ? m_cpuRunner : &MP_DispatchKernel;
    return run(name, width, height, source, destination, sourceBpp, destinationBpp, params,
               progressHandle, progressOffset, progressSpan);
}

bool OpenCLManager::restoreHostSource(uint16_t* source, size_t bytes)
{
    // After a swap, the input slot holds the last run's output. The read blocks and fails when the
    // slot mode has no queue or the slot has no buffer.
    SDeviceKind* kind = deviceKind(m_slotMode);
    cl_mem buffer = m_buffers[m_iInput];
    if (!source || !kind || !kind->queue || !buffer)
        return false;
    m_iErr =
        m_cl.EnqueueReadBuffer(kind->queue, buffer, CL_TRUE, 0, bytes, source, 0, nullptr, nullptr);
    return checkErr(m_iErr, "clEnqueueReadBuffer");
}

// ---------------------------------------------------------------------------
// Device buffers and events
// ---------------------------------------------------------------------------
cl_mem OpenCLManager::createBuffer(cl_context context, cl_mem_flags flags, size_t bytes,
                                   int32_t* result)
{
    // Without a context, the error stays CL_INVALID_CONTEXT instead of reporting success.
    cl_int err = CL_INVALID_CONTEXT;
    cl_mem mem = context ? m_cl.CreateBuffer(context, flags, bytes, nullptr, &err) : nullptr;
    m_iErr = err;
    // Only the first failure is kept in the result; an allocation failure maps to out-of-memory.
    if (!checkErr(m_iErr, "clCreateBuffer") && *result == MP_SUCCESS)
        *result = err == CL_MEM_OBJECT_ALLOCATION_FAILURE ? MP_OUTOFMEMORY : MP_OPENCLFAILED;
    return mem;
}

// Arguments of every device kernel: width, rows, input, output, block.
void OpenCLManager::setKernelArgs(cl_kernel kernel, int32_t width, int32_t rows, cl_mem in,
                                  cl_mem out, cl_mem paramBuffer, int32_t* result)
{
    // The order must match every kernel's parameters: 0 width, 1 rows, 2 input, 3 output, 4
    // parameter block. The loop does nothing if the result has already failed, and stops at the
    // first failed argument.
    const cl_uint w = cl_uint(width), h = cl_uint(rows);
    const struct {
        size_t size;
        const void* value;
    } args[] = {{sizeof(w), &w},
                {sizeof(h), &h},
                {sizeof(cl_mem), &in},
                {sizeof(cl_mem), &out},
                {sizeof(cl_mem), &paramBuffer}};
    for (cl_uint i = 0; i < 5 && *result == MP_SUCCESS; ++i) {
        m_iErr = m_cl.SetKernelArg(kernel, i, args[i].size, args[i].value);
        if (!checkErr(m_iErr, "clSetKernelArg"))
            *result = MP_OPENCLFAILED;
    }
}

void OpenCLManager::flushAndFinish(cl_command_queue queue, int32_t* result)
{
    // A null queue leaves the result as it is. Otherwise the flush is followed by a finish, which
    // blocks until every queued command has ended.
    if (!queue)
        return;
    m_iErr = m_cl.Flush(queue);
    if (!checkErr(m_iErr, "clFlush"))
        *result = MP_OPENCLFAILED;
    m_iErr = m_cl.Finish(queue);
    if (!checkErr(m_iErr, "clFinish"))
        *result = MP_OPENCLFAILED;
}

cl_kernel OpenCLManager::createKernel(const SDeviceKind& kind, const char* name, int32_t* result)
{
    // Without a program, the error stays CL_INVALID_PROGRAM.
    cl_int err = CL_INVALID_PROGRAM;
    cl_kernel kernel = kind.program ? m_cl.CreateKernel(kind.program, name, &err) : nullptr;
    m_iErr = err;
    if (!checkErr(m_iErr, "clCreateKernel")) {
        *result = MP_OPENCLFAILED;
        return nullptr;
    }
    return kernel;
}

// Creates the slot's buffer, or keeps it when it already has the size asked
// for (a buffer of another size is released and made anew).
int32_t OpenCLManager::prepareSlot(int32_t slot, cl_context context, size_t bytes, int32_t* result)
{
    // A slot of the same size is kept, which lets a chain reuse its buffers from run to run. When
    // creation fails, the slot's recorded size is reset to 0.
    if (m_buffers[slot] && m_bufferBytes[slot] != bytes)
        releaseMem(m_buffers[slot]);
    if (!m_buffers[slot]) {
        m_buffers[slot] = createBuffer(context, CL_MEM_READ_WRITE, bytes, result);
        m_bufferBytes[slot] = m_buffers[slot] ? bytes : 0;
    }
    return *result;
}

void OpenCLManager::releaseMem(cl_mem& mem)
{
    if (mem)
        checkErr(m_cl.ReleaseMemObject(mem), "clReleaseMemObject");
    // The handle is cleared, so releasing the same member twice does nothing more.
    mem = nullptr;
}

void OpenCLManager::releaseSlots()
{
    for (int i = 0; i < 2; ++i) {
        releaseMem(m_buffers[i]);
        m_bufferBytes[i] = 0;
    }
    // The device-image marker is cleared together with the buffers, so runOnCPU never reads from a
    // freed slot.
    m_deviceImageBytes = 0;
}

void OpenCLManager::clearEvents(std::vector<cl_event>& list)
{
    // Without clReleaseEvent, the handles are only dropped from the list.
    if (m_cl.ReleaseEvent)
        for (cl_event e : list)
            if (e)
                m_cl.ReleaseEvent(e);
    list.clear();
}

// ---------------------------------------------------------------------------
// executeKernelWhole
// ---------------------------------------------------------------------------
int32_t OpenCLManager::executeKernelWhole(const char* name, int32_t width, int32_t height,
                                          uint16_t* source, uint16_t* destination,
                                          int32_t sourceBpp, int32_t destinationBpp,
                                          MP_Params* params, int32_t progressHandle,
                                          float progressOffset, float progressSpan,
                                          bool uploadInput, bool downloadOutput)
{
    copyName(m_wholeName, name);
    const char* kernelName = m_wholeName;
    const size_t srcBytes = imageBytes(width, height, sourceBpp);
    const size_t dstBytes = imageBytes(width, height, destinationBpp);
    // The mode is chosen again for the whole image's size, so it can differ from the one
    // executeKernel picked for a stripe-sized need.
    chooseMode(kernelName, width, height,
               (double(sourceBpp) + double(destinationBpp)) * double(uint32_t(width)) *
                   double(uint32_t(height)));
    params->unit_kernel_multiplier = kernelUnitMultiplier(kernelName);
    const int32_t mode = MP_UI_GetCalcMode();
    SDeviceKind* kind = deviceKind(mode);
    if (mode == MP_CALCMODE_CPU || !kind || !source || !destination)
        return runOnCPU(kernelName, width, height, source, destination, sourceBpp, destinationBpp,
                        params, progressHandle, progressOffset, progressSpan);

    // Slot buffers belong to one device's context: a change of device brings
    // a chain's image back to the host first.
    if (m_slotMode != mode) {
        // Before the old context's buffers go, an image the run would reuse is read back, so that
        // the host copy becomes current.
        if (!uploadInput && hasDeviceImage() && m_deviceImageBytes == srcBytes)
            restoreHostSource(source, srcBytes);
        releaseSlots();
        m_slotMode = mode;
    }
    // The input is on the device only when the previous run left an image of
    // this size there; otherwise it is uploaded from the host.
    const bool haveImage = hasDeviceImage() && m_deviceImageBytes == srcBytes;
    // The marker is cleared when uploading, because the host copy is then current and a CPU
    // fallback must not overwrite the source with the slot's older content.
    const bool upload = uploadInput || !haveImage;
    if (upload)
        m_deviceImageBytes = 0;

    // The kernel object first: a kernel the program lacks costs no upload.
    int32_t result = MP_SUCCESS;
    // When the kernel is missing, the buffers and uploads below are skipped and the run falls back
    // to the CPU.
    cl_kernel kernel = createKernel(*kind, kernelName, &result);
    cl_mem paramBuffer = nullptr;
    if (result == MP_SUCCESS) {
        prepareSlot(m_iInput, kind->context, srcBytes, &result);
        prepareSlot(m_iOutput, kind->context, dstBytes, &result);
        paramBuffer = createBuffer(kind->context, CL_MEM_READ_ONLY, kParamBytes, &result);
    }
    if (result == MP_SUCCESS) {
        // Events of earlier runs are released, so that enqueueKernel waits only on this run's
        // uploads.
        clearEvents(m_uploadEvents);
        clearEvents(m_packEvents);
        cl_event event = nullptr;
        if (upload) {
            // The write is non-blocking, and its event joins the wait list of every pack.
            m_iErr = m_cl.EnqueueWriteBuffer(kind->queue, m_buffers[m_iInput], CL_FALSE, 0,
                                             srcBytes, source, 0, nullptr, &event);
            if (checkErr(m_iErr, "clEnqueueWriteBuffer"))
                m_uploadEvents.push_back(event);
            else
                result = MP_OPENCLFAILED;
        }
        // The parameter block is written on every run, even when the image stays on the device,
        // because each kernel has its own parameters.
        m_iErr = m_cl.EnqueueWriteBuffer(kind->queue, paramBuffer, CL_FALSE, 0, kParamBytes, params,
                                         0, nullptr, &event);
        if (checkErr(m_iErr, "clEnqueueWriteBuffer"))
            m_uploadEvents.push_back(event);
        else
            result = MP_OPENCLFAILED;
    }
    if (result == MP_SUCCESS)
        setKernelArgs(kernel, width, height, m_buffers[m_iInput], m_buffers[m_iOutput], paramBuffer,
                      &result);
    if (result == MP_SUCCESS &&
        enqueueKernel(kernel, 0, width, height, MP_GetKernelWorkSize(kernelName, params),
                      kind->queue, progressHandle, progressOffset, progressSpan) != 0)
        result = MP_OPENCLFAILED;
    // The non-blocking readback waits on all pack events, and flushAndFinish completes it.
    if (result == MP_SUCCESS && downloadOutput) {
        m_iErr =
            m_cl.EnqueueReadBuffer(kind->queue, m_buffers[m_iOutput], CL_FALSE, 0, dstBytes,
                                   destination, cl_uint(m_packEvents.size()),
                                   m_packEvents.empty() ? nullptr : m_packEvents.data(), nullptr);
        if (!checkErr(m_iErr, "clEnqueueReadBuffer"))
            result = MP_OPENCLFAILED;
    }
    // The queue is drained even after a failure, so that nothing still in use gets released.
    flushAndFinish(kind->queue, &result);
    if (kernel)
        checkErr(m_cl.ReleaseKernel(kernel), "clReleaseKernel");
    releaseMem(paramBuffer);
    clearEvents(m_uploadEvents);
    clearEvents(m_packEvents);

    // Any device failure reruns the whole kernel on the CPU. If the input was never uploaded,
    // runOnCPU first brings the chain's image back.
    if (result != MP_SUCCESS)
        return runOnCPU(kernelName, width, height, source, destination, sourceBpp, destinationBpp,
                        params, progressHandle, progressOffset, progressSpan);
    if (downloadOutput) {
        // Once the output is on the host, the chain ends and the slots are freed.
        releaseSlots();
    } else {
        // This run's output is the next run's input.
        std::swap(m_iInput, m_iOutput);
        m_deviceImageBytes = dstBytes;
    }
    return MP_SUCCESS;
}

// ---------------------------------------------------------------------------
// Stripes
// ---------------------------------------------------------------------------
int32_t OpenCLManager::runStripes(const char* name, int32_t width, int32_t height, uint16_t* source,
                                  uint16_t* destination, int32_t sourceBpp, int32_t destinationBpp,
                                  MP_Params* params, int32_t r, int32_t progressHandle,
                                  float progressOffset, float progressSpan)
{
    // Stripes read the source from the host: a chain's device image goes back first.
    if (hasDeviceImage() && m_deviceImageBytes == imageBytes(width, height, sourceBpp))
        restoreHostSource(source, m_deviceImageBytes);
    // Stripes use their own buffers, sized per stripe, so the slots are freed.
    releaseSlots();

    SDeviceKind* kind = deviceKind(MP_UI_GetCalcMode());
    if (!kind || !source || !destination)
        return MP_OPENCLFAILED;
    const size_t dstBytes = imageBytes(width, height, destinationBpp);
    // All stripes are read into this scratch buffer and copied to the destination only when every
    // stripe succeeded.
    auto* staging = static_cast<uint8_t*>(MP_GetScratchBuffer(dstBytes));
    if (!staging)
        return MP_OUTOFMEMORY;

    const size_t srcRow = size_t(uint32_t(width)) * size_t(sourceBpp);
    const size_t dstRow = size_t(uint32_t(width)) * size_t(destinationBpp);
    // The buffers fit the largest stripe, 2r + 500 rows, so every stripe reuses them.
    const size_t maxRows = 2 * size_t(r) + kStripeHeight;
    int32_t result = MP_SUCCESS;
    cl_kernel kernel = createKernel(*kind, name, &result);
    cl_mem in = nullptr, out = nullptr, paramBuffer = nullptr;
    if (result == MP_SUCCESS) {
        in = createBuffer(kind->context, CL_MEM_READ_ONLY, maxRows * srcRow, &result);
        out = createBuffer(kind->context, CL_MEM_WRITE_ONLY, maxRows * dstRow, &result);
        paramBuffer = createBuffer(kind->context, CL_MEM_READ_ONLY, kParamBytes, &result);
    }
    const int32_t workSize = MP_GetKernelWorkSize(name, params);
    const auto* src = reinterpret_cast<const uint8_t*>(source);
    for (const SKernelStripe& s : MP_PlanKernelStripes(height, r)) {
        if (result != MP_SUCCESS)
            break;
        // The kernel reads y_offset as the image row of buffer row 0.
        params->y_offset = s.sourceRow;
        clearEvents(m_uploadEvents);
        clearEvents(m_packEvents);
        cl_event events[2] = {nullptr, nullptr};
        cl_int err =
            m_cl.EnqueueWriteBuffer(kind->queue, in, CL_FALSE, 0, size_t(s.rowsIn) * srcRow,
                                    src + size_t(s.sourceRow) * srcRow, 0, nullptr, &events[0]);
        if (err == CL_SUCCESS)
            err = m_cl.EnqueueWriteBuffer(kind->queue, paramBuffer, CL_FALSE, 0, kParamBytes,
                                          params, 0, nullptr, &events[1]);
        // Any event created is kept even if the second write failed, so that clearEvents releases
        // it.
        for (cl_event e : events)
            if (e)
                m_uploadEvents.push_back(e);
        m_iErr = err;
        if (!checkErr(m_iErr, "clEnqueueWriteBuffer"))
            result = MP_OPENCLFAILED;
        // The rows argument is the uploaded height, while the packs cover only the rows written,
        // starting at firstOut.
        setKernelArgs(kernel, width, s.rowsIn, in, out, paramBuffer, &result);
        // A progress handle of -1 silences the pack progress; progress is reported once per stripe
        // below.
        if (result == MP_SUCCESS && enqueueKernel(kernel, s.firstOut, width, s.rowsOut, workSize,
                                                  kind->queue, -1, 0.0f, 0.0f) != 0)
            result = MP_OPENCLFAILED;
        if (result == MP_SUCCESS) {
            // The overlap rows are skipped: only rows firstOut onward are read, into the scratch
            // buffer at the stripe's image row.
            m_iErr = m_cl.EnqueueReadBuffer(
                kind->queue, out, CL_FALSE, size_t(s.firstOut) * dstRow, size_t(s.rowsOut) * dstRow,
                staging + size_t(s.imageRow) * dstRow, cl_uint(m_packEvents.size()),
                m_packEvents.empty() ? nullptr : m_packEvents.data(), nullptr);
            if (!checkErr(m_iErr, "clEnqueueReadBuffer"))
                result = MP_OPENCLFAILED;
        }
        // Each stripe is finished before the next one overwrites the same buffers.
        flushAndFinish(kind->queue, &result);
        if (result != MP_SUCCESS)
            break;
        // Progress never passes the end of its span on the last, shorter stripe.
        const int64_t done = std::min<int64_t>(int64_t(s.imageRow) + kStripeHeight, height);
        const float value = progressOffset + float(double(done) * progressSpan / double(height));
        if (progressHandle >= 0 && MP_GetProgressFractionHook())
            MP_GetProgressFractionHook()(progressHandle, value);
        MP_SetProgress(value);
    }
    if (result == MP_SUCCESS)
        std::memcpy(destination, staging, dstBytes);
    if (kernel)
        checkErr(m_cl.ReleaseKernel(kernel), "clReleaseKernel");
    releaseMem(in);
    releaseMem(out);
    releaseMem(paramBuffer);
    clearEvents(m_uploadEvents);
    clearEvents(m_packEvents);
    return result;
}

// ---------------------------------------------------------------------------
// Packs
// ---------------------------------------------------------------------------
int32_t OpenCLManager::deviceLimits(int32_t mode, SDeviceLimits* limits)
{
    // Only the first platform and the first device of the mode's type are asked, once for each
    // call of enqueueKernel.
    cl_platform_id platforms[2] = {};
    cl_device_id devices[2] = {};
    cl_uint n = 0;
    m_iErr = m_cl.GetPlatformIDs(2, platforms, &n);
    if (!checkErr(m_iErr, "clGetPlatformIDs, num_entries"))
        return MP_OPENCLFAILED;
    const cl_device_type type =
        mode == MP_CALCMODE_OPENCL_CPU ? CL_DEVICE_TYPE_CPU : CL_DEVICE_TYPE_GPU;
    m_iErr = m_cl.GetDeviceIDs(platforms[0], type, 2, devices, &n);
    if (!checkErr(m_iErr, "clGetDeviceIDs, platforms"))
        return MP_OPENCLFAILED;
    cl_uint dims = 0;
    m_iErr = m_cl.GetDeviceInfo(devices[0], CL_DEVICE_MAX_WORK_ITEM_DIMENSIONS, sizeof(dims), &dims,
                                nullptr);
    if (!checkErr(m_iErr, "max_work_item_dimensions"))
        return MP_OPENCLFAILED;
    size_t sizes[16] = {};
    m_iErr = m_cl.GetDeviceInfo(devices[0], CL_DEVICE_MAX_WORK_ITEM_SIZES,
                                std::min<cl_uint>(dims, 16) * sizeof(size_t), sizes, nullptr);
    if (!checkErr(m_iErr, "max_work_item_sizes"))
        return MP_OPENCLFAILED;
    size_t group = 0;
    m_iErr = m_cl.GetDeviceInfo(devices[0], CL_DEVICE_MAX_WORK_GROUP_SIZE, sizeof(group), &group,
                                nullptr);
    if (!checkErr(m_iErr, "max_work_group_size"))
        return MP_OPENCLFAILED;
    // If the first work-item size is 1024 and the group size is 1024, the limit becomes 256.
    limits->localMax = std::min<size_t>({sizes[0], group, 256});
    return MP_SUCCESS;
}

void OpenCLManager::reportPackProgress(int32_t handle, float value)
{
    // The hook is throttled to at most one call per interval, while MP_SetProgress receives every
    // pack.
    if (handle >= 0 && MP_GetElapsedMs(m_lastProgressTime) >= kProgressIntervalMs) {
        m_lastProgressTime = MP_GetPerfCounter();
        if (MP_GetProgressFractionHook())
            MP_GetProgressFractionHook()(handle, value);
    }
    MP_SetProgress(value);
}

int32_t OpenCLManager::enqueueKernel(cl_kernel kernel, int32_t firstRow, int32_t width,
                                     int32_t rows, int32_t workSize, cl_command_queue queue,
                                     int32_t progressHandle, float progressOffset,
                                     float progressSpan)
{
    // The timer is reset, so the first hook call comes only after one interval.
    m_lastProgressTime = MP_GetPerfCounter();
    SDeviceLimits limits;
    if (deviceLimits(MP_UI_GetCalcMode(), &limits) != MP_SUCCESS)
        return MP_OPENCLFAILED;
    const int64_t total = int64_t(width) * int64_t(rows);
    int64_t processed = 0;
    for (const SKernelPack& p :
         MP_PlanKernelPacks(width, rows, workSize, int32_t(limits.localMax))) {
        // Pack rows are relative to firstRow, which in stripe runs is the first buffer row the
        // kernel writes.
        const size_t offset[2] = {size_t(p.x), size_t(firstRow) + size_t(p.row)};
        const size_t global[2] = {size_t(p.width), size_t(p.rows)};
        const size_t local[2] = {size_t(p.local), 1};
        cl_event event = nullptr;
        // Every pack waits on this run's uploads, and its event joins the list that the readback
        // waits on.
        m_iErr = m_cl.EnqueueNDRangeKernel(
            queue, kernel, 2, offset, global, local, cl_uint(m_uploadEvents.size()),
            m_uploadEvents.empty() ? nullptr : m_uploadEvents.data(), &event);
        if (!checkErr(m_iErr, "clEnqueueNDRangeKernel"))
            return MP_OPENCLFAILED;
        m_packEvents.push_back(event);
        processed += int64_t(p.rows) * p.width;
        const double fraction =
            total > 0 ? double(std::min(processed, total)) / double(total) : 1.0;
        reportPackProgress(progressHandle, progressOffset + float(fraction * progressSpan));
        // Finishing each pack before the next one is enqueued keeps the reported progress in step
        // with the device's work.
        m_iErr = m_cl.Finish(queue);
        if (!checkErr(m_iErr, "clFinish"))
            return MP_OPENCLFAILED;
    }
    return MP_SUCCESS;
}
