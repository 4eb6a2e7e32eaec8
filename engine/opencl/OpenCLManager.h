// The OpenCL manager: owns the OpenCL library (loaded by name at run time),
// the device allocation limits, the context, queue and program of each
// device kind, and the state of the kernel scheduler, which decides kernel
// by kernel whether it runs on the CPU or on an OpenCL device, whole or in
// stripes, and falls back to the CPU dispatcher whenever a device run fails.
#pragma once

#include "MP_Core.h"

#include <CL/cl.h>

#include <QByteArray>
#include <QLibrary>
#include <QString>

#include <cstdint>
#include <vector>

// The 22 entry points of the OpenCL runtime, in the order they are resolved.
struct SOpenCLEntryPoints {
    decltype(&::clGetPlatformIDs) GetPlatformIDs = nullptr;
    decltype(&::clGetPlatformInfo) GetPlatformInfo = nullptr;
    decltype(&::clGetDeviceIDs) GetDeviceIDs = nullptr;
    decltype(&::clGetDeviceInfo) GetDeviceInfo = nullptr;
    decltype(&::clCreateContext) CreateContext = nullptr;
    decltype(&::clReleaseContext) ReleaseContext = nullptr;
    decltype(&::clCreateProgramWithSource) CreateProgramWithSource = nullptr;
    decltype(&::clBuildProgram) BuildProgram = nullptr;
    decltype(&::clGetProgramBuildInfo) GetProgramBuildInfo = nullptr;
    decltype(&::clReleaseProgram) ReleaseProgram = nullptr;
    decltype(&::clCreateCommandQueue) CreateCommandQueue = nullptr;
    decltype(&::clReleaseCommandQueue) ReleaseCommandQueue = nullptr;
    decltype(&::clEnqueueWriteBuffer) EnqueueWriteBuffer = nullptr;
    decltype(&::clEnqueueReadBuffer) EnqueueReadBuffer = nullptr;
    decltype(&::clCreateBuffer) CreateBuffer = nullptr;
    decltype(&::clReleaseMemObject) ReleaseMemObject = nullptr;
    decltype(&::clCreateKernel) CreateKernel = nullptr;
    decltype(&::clSetKernelArg) SetKernelArg = nullptr;
    decltype(&::clEnqueueNDRangeKernel) EnqueueNDRangeKernel = nullptr;
    decltype(&::clReleaseKernel) ReleaseKernel = nullptr;
    decltype(&::clFlush) Flush = nullptr;
    decltype(&::clFinish) Finish = nullptr;
    // Not part of the table above: resolved afterwards when present, so that
    // the events of each run are released instead of piling up.
    decltype(&::clReleaseEvent) ReleaseEvent = nullptr;
};

// Receives (level, fraction) progress messages of device runs; installed by
// the application (null: no progress window).
using MP_ProgressFractionHook = void (*)(int32_t level, float fraction);
void MP_SetProgressFractionHook(MP_ProgressFractionHook hook);
MP_ProgressFractionHook MP_GetProgressFractionHook();

// CPU runner used when a kernel runs on the CPU (the kernel dispatcher by
// default). Same arguments as MP_DispatchKernel.
using MP_CPUKernelRunner = int32_t (*)(const char* name, int32_t width, int32_t height,
                                       uint16_t* source, uint16_t* destination, int32_t sourceBpp,
                                       int32_t destinationBpp, MP_Params* params,
                                       int32_t progressHandle, float progressOffset,
                                       float progressSpan);

// The pixels of one device pack for a kernel (MaxPixelPerKernelPack times a
// factor from the kernel's radius, exponent and work split).
int32_t MP_GetKernelWorkSize(const char* name, MP_Params* params);

// ---------------------------------------------------------------------------
// Stripe and pack plans of a device run (pure arithmetic, used by the
// scheduler and open to tests).
// ---------------------------------------------------------------------------
struct SKernelStripe {
    int32_t sourceRow;  // first image row uploaded (the buffer's row 0, y_offset)
    int32_t rowsIn;     // rows uploaded
    int32_t firstOut;   // first buffer row written by the kernel
    int32_t rowsOut;    // rows written and read back
    int32_t imageRow;   // image row of the first row read back
};
std::vector<SKernelStripe> MP_PlanKernelStripes(int32_t height, int32_t radius);

struct SKernelPack {
    int32_t x;      // global offset, columns
    int32_t row;    // global offset, rows (relative to the run's first row)
    int32_t width;  // global size, columns
    int32_t rows;   // global size, rows
    int32_t local;  // local size, columns
};
// Packs of rows of at most workSize pixels over width x rows, for a device
// whose group size (already limited to 256 and the first work-item size) is
// maxLocal. Every pack holds at least one row.
std::vector<SKernelPack> MP_PlanKernelPacks(int32_t width, int32_t rows, int32_t workSize,
                                            int32_t maxLocal);

// The speed check's rule: the CPU wins when (tCPU + copy time) / tGPU, taken
// in single precision, is below 0.98.
bool MP_IsCpuFasterRatio(double tCPU, double tGPU, double copyTime);

class OpenCLManager {
public:
    OpenCLManager();
    ~OpenCLManager();
    OpenCLManager(const OpenCLManager&) = delete;
    OpenCLManager& operator=(const OpenCLManager&) = delete;

    // Library and device set-up.
    bool loadLibrary();
    bool loadLibrary(const QString& libraryName);
    bool isLibraryLoaded() const;
    int32_t setMaxMemAllocSize(int32_t mode);
    int32_t init(int32_t mode);
    bool checkErr(int32_t code, const char* name);
    bool checkBuildErr(int32_t code, const char* name, cl_device_id device, cl_program program);
    bool checkFuncPtr(const void* pointer, const char* name);
    void setVersionString(const QString& text);
    QString versionString() const;

    // Extra OpenCL C text appended to the program's source at the next init
    // (diagnostic and test kernels).
    void setExtraProgramSource(const QByteArray& text);
    // The finished program text: prologue, program resource, extra text.
    QByteArray programSource() const;
    // Whether the built program of the mode's device holds the kernel (it is
    // created and released again; nothing is logged).
    bool hasKernel(int32_t mode, const char* name);

    // Kernel scheduler.
    int32_t executeKernel(const char* name, int32_t width, int32_t height, uint16_t* source,
                          uint16_t* destination, int32_t sourceBpp, int32_t destinationBpp,
                          MP_Params* params, int32_t progressHandle, float progressOffset,
                          float progressSpan, bool uploadInput = true, bool downloadOutput = true);
    int32_t executeKernelWhole(const char* name, int32_t width, int32_t height, uint16_t* source,
                               uint16_t* destination, int32_t sourceBpp, int32_t destinationBpp,
                               MP_Params* params, int32_t progressHandle, float progressOffset,
                               float progressSpan, bool uploadInput, bool downloadOutput);
    int32_t enqueueKernel(cl_kernel kernel, int32_t firstRow, int32_t width, int32_t rows,
                          int32_t workSize, cl_command_queue queue, int32_t progressHandle,
                          float progressOffset, float progressSpan);
    float kernelUnitMultiplier(const char* name) const;
    void calcKernelWidths(int32_t radius, MP_Params* params);
    // Whether the previous whole-image run left its output on the device.
    bool hasDeviceImage() const;
    void setCPUKernelRunner(MP_CPUKernelRunner runner);

    // Kernel speed check and kernel.ini. The file is written whole or kept as
    // it was; a failed write is logged (and makes writeKernelSettings false).
    bool readKernelSettings();
    bool writeKernelSettings();
    void compareKernelSpeeds();
    bool isCpuFaster(const char* name, int32_t width, int32_t height, uint16_t* source,
                     uint16_t* destination, int32_t sourceBpp, int32_t destinationBpp,
                     MP_Params* params, bool uploadInput, bool downloadOutput, double copyTime);
    void calcPixelPerKernelPack();
    static QString kernelSettingsPath();
    static int32_t startCounter();

    const SOpenCLEntryPoints& entryPoints() const { return m_cl; }
    int32_t lastError() const { return m_iErr; }

private:
    struct SDeviceKind {
        cl_context context = nullptr;
        cl_command_queue queue = nullptr;
        cl_program program = nullptr;
    };
    struct SDeviceLimits {
        size_t localMax = 0;  // group size limited to 256 and the first work-item size
    };

    SDeviceKind* deviceKind(int32_t mode);
    bool firstDevice(int32_t mode, cl_platform_id* platform, cl_device_id* device);
    void logDeviceProperties(cl_device_id device);
    void createQueue(int32_t mode, SDeviceKind& kind, cl_device_id device);
    int32_t buildProgram(int32_t mode, SDeviceKind& kind, cl_device_id device, double start);

    // Scheduler helpers.
    void fillEngineFields(const char* name, int32_t width, int32_t height, MP_Params* params);
    void chooseMode(const char* name, int32_t width, int32_t height, double need);
    int32_t runStripes(const char* name, int32_t width, int32_t height, uint16_t* source,
                       uint16_t* destination, int32_t sourceBpp, int32_t destinationBpp,
                       MP_Params* params, int32_t radius, int32_t progressHandle,
                       float progressOffset, float progressSpan);
    int32_t runOnCPU(const char* name, int32_t width, int32_t height, uint16_t* source,
                     uint16_t* destination, int32_t sourceBpp, int32_t destinationBpp,
                     MP_Params* params, int32_t progressHandle, float progressOffset,
                     float progressSpan);
    int32_t deviceLimits(int32_t mode, SDeviceLimits* limits);
    void setKernelArgs(cl_kernel kernel, int32_t width, int32_t rows, cl_mem in, cl_mem out,
                       cl_mem paramBuffer, int32_t* result);
    void flushAndFinish(cl_command_queue queue, int32_t* result);
    cl_kernel createKernel(const SDeviceKind& kind, const char* name, int32_t* result);
    cl_mem createBuffer(cl_context context, cl_mem_flags flags, size_t bytes, int32_t* result);
    int32_t prepareSlot(int32_t slot, cl_context context, size_t bytes, int32_t* result);
    bool restoreHostSource(uint16_t* source, size_t bytes);
    void releaseSlots();
    void releaseMem(cl_mem& mem);
    void clearEvents(std::vector<cl_event>& list);
    void reportPackProgress(int32_t handle, float value);

    int32_t m_iErr = 0;
    SDeviceKind m_cpu;
    SDeviceKind m_gpu;
    cl_mem m_buffers[2] = {nullptr, nullptr};
    size_t m_bufferBytes[2] = {0, 0};
    int32_t m_iInput = 0;
    int32_t m_iOutput = 1;
    // Bytes of the image a run left on the device for the next run of a
    // chain (0: none; the host copy is current), and the calculation mode
    // whose context holds the slot buffers.
    size_t m_deviceImageBytes = 0;
    int32_t m_slotMode = 0;
    std::vector<cl_event> m_uploadEvents;
    std::vector<cl_event> m_packEvents;
    QString m_versionString;
    QLibrary m_library;
    SOpenCLEntryPoints m_cl;

    QByteArray m_extraSource;
    MP_CPUKernelRunner m_cpuRunner = nullptr;
    double m_lastProgressTime = 0.0;
    char m_executeName[256] = {};
    char m_wholeName[256] = {};
};

// The one engine-wide instance: created on first use, destroyed at exit.
OpenCLManager* getOpenCLManager();
void releaseOpenCLManager();
