// OpenCL manager: the library and its entry points, the device query and
// allocation limit, and the initialisation with the build of the program.
#include "opencl/OpenCLManager.h"

#include "MP_State.h"
#include "MP_Timer.h"

#include <QFile>

#include <iostream>
#include <new>

// Q_INIT_RESOURCE cannot be used inside a namespace, so it sits in this file-level function, which
// the constructor calls.
static void initEngineResources() { Q_INIT_RESOURCE(mpengine); }

namespace {

// Created on the first getOpenCLManager call and deleted by releaseOpenCLManager.
OpenCLManager* g_manager = nullptr;
// Only stored and returned here, through MP_SetProgressFractionHook and
// MP_GetProgressFractionHook.
MP_ProgressFractionHook g_progressFraction = nullptr;

// Separator line written at the start of the device query and init logs.
const char* const kUnderscores = "_____________________________________________________________";

// Kernels whose device version the prologue switches off, in the order their
// lines are added (each new line goes in front of the text built so far).
const char* const kPrologueNames[] = {
    "FEATURE_FILTERLIST_LAYEREFFECT",
    "FEATURE_FILTERLIST_GEOMETRY",
    "CL_DISABLE_PixelTMfattal",
    "CL_DISABLE_PixelTMmeanlog",
    "CL_DISABLE_PixelTMmeanexp",
    "CL_DISABLE_PixelTMsigmoid",
    "CL_DISABLE_PixelTMmeandiff",
    "CL_DISABLE_PixelTMmeanlin",
    "CL_DISABLE_PixelTMgradlum",
    "CL_DISABLE_PixelTMconstgradlum",
    "CL_DISABLE_PixelTMlummeangrad",
    "CL_DISABLE_PixelRadialBlur",
    "CL_DISABLE_PixelDirSharpen",
    "CL_DISABLE_PixelDirBlur",
    "CL_DISABLE_PixelRotate",
    "CL_DISABLE_PixelAddReflector",
    "CL_DISABLE_PixelPlastics",
    "CL_DISABLE_PixelWaxPaint",
    "CL_DISABLE_PixelLightTuner",
    "CL_DISABLE_PixelTiltShift",
    "CL_DISABLE_PixelFocus",
    "CL_DISABLE_PixelSharpen",
    "CL_DISABLE_PixelImageBloom",
    "CL_DISABLE_PixelSkySmooth",
    "CL_DISABLE_PixelColorContrast",
    "CL_DISABLE_PixelLocalContour",
    "CL_DISABLE_PixelLocalContrast",
    "CL_DISABLE_PixelVeilingGlare",
    "CL_DISABLE_PixelChannelSmooth",
    "CL_DISABLE_PixelColorPencilPaint",
    "CL_DISABLE_PixelComicPaint",
    "CL_DISABLE_PixelColorIntensity",
    "CL_DISABLE_PixelLocalWhitebalance",
    "CL_DISABLE_PixelDeNoiseVariance",
    "CL_DISABLE_PixelOilpaint",
    "CL_DISABLE_PixelArtworkEnhance",
    "CL_DISABLE_PixelColorEnhance",
    "CL_DISABLE_PixelEnhance",
};
// Pins the list at 38 names, so adding or removing a name also means changing this count.
static_assert(sizeof(kPrologueNames) / sizeof(kPrologueNames[0]) == 38);

// The program's parts, joined in this order into one text: the common part
// first, then one file per kernel family (a family's file may use the
// helpers of the files before it).
const char* const kProgramParts[] = {
    "MP_common.cl",   "MP_colour.cl",  "MP_denoise.cl",  "MP_sharpen.cl",
    "MP_contrast.cl", "MP_effects.cl", "MP_geometry.cl",
};

// Only the CPU mode selects a CPU device; every other mode, unknown ones included, asks for a GPU.
cl_device_type deviceType(int32_t mode)
{
    return mode == MP_CALCMODE_OPENCL_CPU ? CL_DEVICE_TYPE_CPU : CL_DEVICE_TYPE_GPU;
}

// std::endl flushes each line, so the log is complete up to the last step taken.
void logLine(const std::string& text) { std::cout << text << std::endl; }

}  // namespace

void MP_SetProgressFractionHook(MP_ProgressFractionHook hook) { g_progressFraction = hook; }
MP_ProgressFractionHook MP_GetProgressFractionHook() { return g_progressFraction; }

// With nothrow new, a failed allocation returns null, and the next call tries again.
OpenCLManager* getOpenCLManager()
{
    if (!g_manager)
        g_manager = new (std::nothrow) OpenCLManager();
    return g_manager;
}

// The pointer is reset to null, so a later getOpenCLManager builds a new manager.
void releaseOpenCLManager()
{
    delete g_manager;
    g_manager = nullptr;
}

// Registers the resources before programSource can read the kernel files, and gives the pack event
// list room for 1024 events.
OpenCLManager::OpenCLManager()
{
    initEngineResources();
    m_packEvents.reserve(1024);
}

// Events and slots are released before the programs, queues and contexts, and each kind releases
// program, then queue, then context. The library is unloaded last because every release goes
// through entry points resolved from it.
OpenCLManager::~OpenCLManager()
{
    clearEvents(m_uploadEvents);
    clearEvents(m_packEvents);
    releaseSlots();
    if (m_cpu.program)
        checkErr(m_cl.ReleaseProgram(m_cpu.program), "clReleaseProgram");
    if (m_cpu.queue)
        checkErr(m_cl.ReleaseCommandQueue(m_cpu.queue), "clReleaseCommandQueue");
    if (m_cpu.context)
        checkErr(m_cl.ReleaseContext(m_cpu.context), "clReleaseContext");
    if (m_gpu.program)
        checkErr(m_cl.ReleaseProgram(m_gpu.program), "clReleaseProgram");
    if (m_gpu.queue)
        checkErr(m_cl.ReleaseCommandQueue(m_gpu.queue), "clReleaseCommandQueue");
    // The suffix 2 marks the GPU context in the log.
    if (m_gpu.context)
        checkErr(m_cl.ReleaseContext(m_gpu.context), "clReleaseContext2");
    if (m_library.isLoaded())
        m_library.unload();
}

// ---------------------------------------------------------------------------
// Library
// ---------------------------------------------------------------------------
bool OpenCLManager::loadLibrary()
{
    // The system's OpenCL loader (libOpenCL.so.1 on Linux).
    return loadLibrary(QStringLiteral("OpenCL"));
}

// Entry points are cleared first, so a failed load leaves isLibraryLoaded false. The name with
// version 1 is tried first, then the plain name.
bool OpenCLManager::loadLibrary(const QString& libraryName)
{
    m_cl = SOpenCLEntryPoints();
    m_library.setFileNameAndVersion(libraryName, 1);
    if (!m_library.load()) {
        m_library.setFileName(libraryName);
        if (!m_library.load()) {
            logLine("OpenCL.dll could not be loaded");
            return false;
        }
    }
    logLine("OpenCL.dll loaded");

// Each symbol is resolved and logged; the first missing one clears the whole table and fails the
// load, so a partial table is never kept.
#define MP_RESOLVE(field, symbol)                                                    \
    m_cl.field = reinterpret_cast<decltype(m_cl.field)>(m_library.resolve(#symbol)); \
    if (!checkFuncPtr(reinterpret_cast<const void*>(m_cl.field), #symbol)) {         \
        m_cl = SOpenCLEntryPoints();                                                 \
        return false;                                                                \
    }
    MP_RESOLVE(GetPlatformIDs, clGetPlatformIDs)
    MP_RESOLVE(GetPlatformInfo, clGetPlatformInfo)
    MP_RESOLVE(GetDeviceIDs, clGetDeviceIDs)
    MP_RESOLVE(GetDeviceInfo, clGetDeviceInfo)
    MP_RESOLVE(CreateContext, clCreateContext)
    MP_RESOLVE(ReleaseContext, clReleaseContext)
    MP_RESOLVE(CreateProgramWithSource, clCreateProgramWithSource)
    MP_RESOLVE(BuildProgram, clBuildProgram)
    MP_RESOLVE(GetProgramBuildInfo, clGetProgramBuildInfo)
    MP_RESOLVE(ReleaseProgram, clReleaseProgram)
    MP_RESOLVE(CreateCommandQueue, clCreateCommandQueue)
    MP_RESOLVE(ReleaseCommandQueue, clReleaseCommandQueue)
    MP_RESOLVE(EnqueueWriteBuffer, clEnqueueWriteBuffer)
    MP_RESOLVE(EnqueueReadBuffer, clEnqueueReadBuffer)
    MP_RESOLVE(CreateBuffer, clCreateBuffer)
    MP_RESOLVE(ReleaseMemObject, clReleaseMemObject)
    MP_RESOLVE(CreateKernel, clCreateKernel)
    MP_RESOLVE(SetKernelArg, clSetKernelArg)
    MP_RESOLVE(EnqueueNDRangeKernel, clEnqueueNDRangeKernel)
    MP_RESOLVE(ReleaseKernel, clReleaseKernel)
    MP_RESOLVE(Flush, clFlush)
    MP_RESOLVE(Finish, clFinish)
#undef MP_RESOLVE
    m_cl.ReleaseEvent =
        reinterpret_cast<decltype(m_cl.ReleaseEvent)>(m_library.resolve("clReleaseEvent"));
    // All required entry points resolved. ReleaseEvent, resolved outside the macro, may still be
    // null without failing the load, so code calling it must test for null.
    return true;
}

// Finish is the last symbol the macro resolves, so it is set only when every required symbol was
// found.
bool OpenCLManager::isLibraryLoaded() const { return m_cl.Finish != nullptr; }

bool OpenCLManager::checkFuncPtr(const void* pointer, const char* name)
{
    std::cout << (pointer ? "SUCCESS " : "ERROR ") << "checkFuncPtr: " << name << " " << pointer
              << std::endl;
    return pointer != nullptr;
}

bool OpenCLManager::checkErr(int32_t code, const char* name)
{
    if (code == CL_SUCCESS)
        return true;
    std::cout << "ERROR checkErr: " << name << " (" << code << ")" << std::endl;
    return false;
}

// On failure with a program, the build log size is queried, a buffer one byte larger is filled,
// then the text is cut at its first NUL before it is printed.
bool OpenCLManager::checkBuildErr(int32_t code, const char* name, cl_device_id device,
                                  cl_program program)
{
    if (code == CL_SUCCESS)
        return true;
    std::cout << "ERROR checkBuildErr: " << name << " (" << code << ")" << std::endl;
    size_t size = 0;
    if (program && m_cl.GetProgramBuildInfo(program, device, CL_PROGRAM_BUILD_LOG, 0, nullptr,
                                            &size) == CL_SUCCESS) {
        std::string log(size + 1, '\0');
        m_cl.GetProgramBuildInfo(program, device, CL_PROGRAM_BUILD_LOG, size, log.data(), nullptr);
        log.resize(std::char_traits<char>::length(log.c_str()));
        logLine(log);
    }
    return false;
}

void OpenCLManager::setVersionString(const QString& text) { m_versionString = text; }
QString OpenCLManager::versionString() const { return m_versionString; }
void OpenCLManager::setExtraProgramSource(const QByteArray& text) { m_extraSource = text; }

// Probes the program by creating the kernel and releasing it at once. Returns false for an unknown
// mode, a kind with no program, an unloaded library or a null name.
bool OpenCLManager::hasKernel(int32_t mode, const char* name)
{
    const SDeviceKind* kind = deviceKind(mode);
    if (!kind || !kind->program || !m_cl.CreateKernel || !name)
        return false;
    cl_int err = CL_SUCCESS;
    cl_kernel kernel = m_cl.CreateKernel(kind->program, name, &err);
    if (kernel)
        m_cl.ReleaseKernel(kernel);
    return err == CL_SUCCESS && kernel;
}

// ---------------------------------------------------------------------------
// Device query and allocation limit
// ---------------------------------------------------------------------------
int32_t OpenCLManager::setMaxMemAllocSize(int32_t mode)
{
    logLine(kUnderscores);
    logLine("OpenCLManager::setMaxMemAllocSize");
    // The limit is reset to 0 first, so every failing path leaves this mode with limit 0; init
    // then refuses the mode.
    MP_UI_SetMaxMemAllocSize(mode, 0.0);
    if (!isLibraryLoaded())
        return -1;
    const cl_device_type type = deviceType(mode);
    std::cout << "Device Type: " << type << std::endl;

    cl_uint numPlatforms = 0;
    logLine("call clGetPlatformIDs(0, NULL, &num_platforms)");
    m_iErr = m_cl.GetPlatformIDs(0, nullptr, &numPlatforms);
    std::cout << m_iErr << " - num_platforms:" << numPlatforms << std::endl;
    if (!checkErr(m_iErr, "clGetPlatformIDs"))
        return -1;
    // At most two platforms and two devices are fetched, and only the first of each is examined.
    cl_platform_id platforms[2] = {};
    logLine("call clGetPlatformIDs(num_entries, platforms, &num_platforms)");
    m_iErr = m_cl.GetPlatformIDs(2, platforms, &numPlatforms);
    std::cout << m_iErr << std::endl;
    if (!checkErr(m_iErr, "clGetPlatformIDs"))
        return -1;
    cl_device_id devices[2] = {};
    cl_uint numDevices = 0;
    logLine("call clGetDeviceIDs(platforms[0], device_type, num_entries, devices, &num_devices)");
    m_iErr = m_cl.GetDeviceIDs(platforms[0], type, 2, devices, &numDevices);
    std::cout << m_iErr << std::endl;
    if (!checkErr(m_iErr, "clGetDeviceIDs"))
        return -1;

    cl_bool available = CL_FALSE, compilerAvailable = CL_FALSE;
    logLine(
        "call clGetDeviceInfo(devices[0], CL_DEVICE_AVAILABLE , sizeof(available), &available, "
        "NULL)");
    m_iErr =
        m_cl.GetDeviceInfo(devices[0], CL_DEVICE_AVAILABLE, sizeof(available), &available, nullptr);
    std::cout << m_iErr << std::endl;
    if (!checkErr(m_iErr, "clGetDeviceInfo:CL_DEVICE_AVAILABLE"))
        return -1;
    logLine(
        "call clGetDeviceInfo(devices[0], CL_DEVICE_COMPILER_AVAILABLE  , "
        "sizeof(compileravailable), &compileravailable, NULL)");
    m_iErr = m_cl.GetDeviceInfo(devices[0], CL_DEVICE_COMPILER_AVAILABLE, sizeof(compilerAvailable),
                                &compilerAvailable, nullptr);
    std::cout << m_iErr << std::endl;
    if (!checkErr(m_iErr, "clGetDeviceInfo:CL_DEVICE_COMPILER_AVAILABLE "))
        return -1;
    if (!available || !compilerAvailable)
        return -1;

    // The same 131072 bytes are subtracted from the reported maximum below: a device reporting
    // 1073741824 gets 1073610752.
    cl_ulong maxAlloc = 131072;
    logLine(
        "call clGetDeviceInfo(devices[0], CL_DEVICE_MAX_MEM_ALLOC_SIZE, "
        "sizeof(max_mem_alloc_size), &max_mem_alloc_size, NULL)");
    m_iErr = m_cl.GetDeviceInfo(devices[0], CL_DEVICE_MAX_MEM_ALLOC_SIZE, sizeof(maxAlloc),
                                &maxAlloc, nullptr);
    std::cout << m_iErr << std::endl;
    if (!checkErr(m_iErr, "clGetDeviceInfo:CL_DEVICE_MAX_MEM_ALLOC_SIZE"))
        return -1;
    char version[512] = {};
    size_t versionSize = 0;
    logLine(
        "call clGetDeviceInfo(devices[0], CL_DEVICE_VERSION, sizeof(device_version), "
        "device_version, &device_version_size_ret)");
    // One byte less than the buffer is passed, so the zeroed last byte keeps the string
    // terminated.
    m_iErr = m_cl.GetDeviceInfo(devices[0], CL_DEVICE_VERSION, sizeof(version) - 1, version,
                                &versionSize);
    std::cout << m_iErr << std::endl;
    if (!checkErr(m_iErr, "clGetDeviceInfo:CL_DEVICE_VERSION"))
        return -1;
    // Compares the first 10 characters; a device reporting OpenCL 1.0 keeps limit 0 and the call
    // returns -1.
    if (std::string(version, 10) == "OpenCL 1.0") {
        MP_UI_SetMaxMemAllocSize(mode, 0.0);
        return -1;
    }
    MP_UI_SetMaxMemAllocSize(mode, double(maxAlloc) - 131072.0);
    return 0;
}

// ---------------------------------------------------------------------------
// Initialisation
// ---------------------------------------------------------------------------
OpenCLManager::SDeviceKind* OpenCLManager::deviceKind(int32_t mode)
{
    // Any other mode gives null, which init and hasKernel test for.
    if (mode == MP_CALCMODE_OPENCL_CPU)
        return &m_cpu;
    if (mode == MP_CALCMODE_OPENCL_GPU)
        return &m_gpu;
    return nullptr;
}

void OpenCLManager::logDeviceProperties(cl_device_id device)
{
    // Each query logs its call text and stores its result in m_iErr; a failed query prints no
    // value. The OpenCL C version string also becomes versionString.
    auto query = [&](cl_device_info what, const char* callLine, const char* name, size_t size,
                     void* value, size_t* ret) {
        logLine(callLine);
        m_iErr = m_cl.GetDeviceInfo(device, what, size, value, ret);
        return checkErr(m_iErr, (std::string("clGetDeviceInfo:") + name).c_str());
    };
    cl_uint units = 0, dims = 0;
    size_t sizes[16] = {}, group = 0, nameSize = 0, versionSize = 0;
    cl_ulong maxAlloc = 0, globalMem = 0, constMem = 0, localMem = 0;
    char deviceName[512] = {}, clVersion[512] = {};
    if (query(CL_DEVICE_MAX_COMPUTE_UNITS,
              "call clGetDeviceInfo(devices[0], CL_DEVICE_MAX_COMPUTE_UNITS, "
              "sizeof(max_compute_units), &max_compute_units, NULL)",
              "CL_DEVICE_MAX_COMPUTE_UNITS", sizeof(units), &units, nullptr))
        std::cout << "Compute units: " << units << std::endl;
    if (query(CL_DEVICE_MAX_WORK_ITEM_DIMENSIONS,
              "call clGetDeviceInfo(devices[0], CL_DEVICE_MAX_WORK_ITEM_DIMENSIONS, "
              "sizeof(max_work_item_dimensions), &max_work_item_dimensions, NULL)",
              "CL_DEVICE_MAX_WORK_ITEM_DIMENSIONS", sizeof(dims), &dims, nullptr))
        std::cout << "Max. workitem dimensions: " << dims << std::endl;
    // Caps dims at the 16 entries of sizes, so the next query cannot write past the array.
    dims = dims > 16 ? 16 : dims;
    if (query(CL_DEVICE_MAX_WORK_ITEM_SIZES,
              "call clGetDeviceInfo(devices[0], CL_DEVICE_MAX_WORK_ITEM_SIZES, "
              "max_work_item_dimensions*sizeof(size_t), max_work_item_sizes, NULL)",
              "CL_DEVICE_MAX_WORK_ITEM_SIZES", dims * sizeof(size_t), sizes, nullptr)) {
        std::cout << "Max. workitem sizes: ";
        for (cl_uint i = 0; i < dims; ++i)
            std::cout << (i ? "/" : "") << sizes[i];
        std::cout << std::endl;
    }
    if (query(CL_DEVICE_MAX_WORK_GROUP_SIZE,
              "call clGetDeviceInfo(devices[0], CL_DEVICE_MAX_WORK_GROUP_SIZE, "
              "sizeof(max_work_group_size), &max_work_group_size, NULL)",
              "CL_DEVICE_MAX_WORK_GROUP_SIZE", sizeof(group), &group, nullptr))
        std::cout << "Max. workgroup size: " << group << std::endl;
    if (query(CL_DEVICE_MAX_MEM_ALLOC_SIZE,
              "call clGetDeviceInfo(devices[0], CL_DEVICE_MAX_MEM_ALLOC_SIZE, "
              "sizeof(max_mem_alloc_size), &max_mem_alloc_size, NULL)",
              "CL_DEVICE_MAX_MEM_ALLOC_SIZE", sizeof(maxAlloc), &maxAlloc, nullptr))
        std::cout << "Max. memory allocsize: " << float(double(maxAlloc) / 1048576.0) << " MB"
                  << std::endl;
    query(CL_DEVICE_GLOBAL_MEM_SIZE,
          "call clGetDeviceInfo(devices[0], CL_DEVICE_GLOBAL_MEM_SIZE, sizeof(global_mem_size), "
          "&global_mem_size, NULL)",
          "CL_DEVICE_GLOBAL_MEM_SIZE", sizeof(globalMem), &globalMem, nullptr);
    query(CL_DEVICE_MAX_CONSTANT_BUFFER_SIZE,
          "call clGetDeviceInfo(devices[0], CL_DEVICE_MAX_CONSTANT_BUFFER_SIZE, "
          "sizeof(max_constant_buffer_size), &max_constant_buffer_size, NULL)",
          "CL_DEVICE_MAX_CONSTANT_BUFFER_SIZE", sizeof(constMem), &constMem, nullptr);
    query(CL_DEVICE_LOCAL_MEM_SIZE,
          "call clGetDeviceInfo(devices[0], CL_DEVICE_LOCAL_MEM_SIZE, sizeof(local_mem_size), "
          "&local_mem_size, NULL)",
          "CL_DEVICE_LOCAL_MEM_SIZE", sizeof(localMem), &localMem, nullptr);
    if (query(CL_DEVICE_NAME,
              "call clGetDeviceInfo(devices[0], CL_DEVICE_NAME, sizeof(device_name), device_name, "
              "&device_name_size_ret)",
              "CL_DEVICE_NAME", sizeof(deviceName) - 1, deviceName, &nameSize))
        std::cout << "Device: " << deviceName << std::endl;
    if (query(CL_DEVICE_OPENCL_C_VERSION,
              "call clGetDeviceInfo(devices[0], CL_DEVICE_OPENCL_C_VERSION, "
              "sizeof(device_opencl_version), device_opencl_version, "
              "&device_opencl_version_size_ret)",
              "CL_DEVICE_OPENCL_C_VERSION", sizeof(clVersion) - 1, clVersion, &versionSize)) {
        logLine(clVersion);
        setVersionString(QString::fromLatin1(clVersion));
    }
}

void OpenCLManager::createQueue(int32_t mode, SDeviceKind& kind, cl_device_id device)
{
    cl_int err = CL_SUCCESS;
    // Asks for an out-of-order queue first; if the device rejects that property, the queue is
    // created again with no properties. Other failures are only logged, and the queue keeps
    // whatever value was returned.
    kind.queue =
        m_cl.CreateCommandQueue(kind.context, device, CL_QUEUE_OUT_OF_ORDER_EXEC_MODE_ENABLE, &err);
    if (err == CL_INVALID_QUEUE_PROPERTIES) {
        logLine(mode == MP_CALCMODE_OPENCL_CPU ? "call clCreateCommandQueue(cpu_context, "
                                                 "devices[0], command_queue_properties, &err)"
                                               : "call clCreateCommandQueue(gpu_context, "
                                                 "devices[0], command_queue_properties, &err)");
        kind.queue = m_cl.CreateCommandQueue(kind.context, device, 0, &err);
    }
    m_iErr = err;
    checkErr(m_iErr, "clCreateCommandQueue");
}

QByteArray OpenCLManager::programSource() const
{
    QByteArray text;
    // Parts are joined in kProgramParts order, each followed by a newline; a part that cannot be
    // opened is logged and skipped.
    for (const char* part : kProgramParts) {
        QFile file(QStringLiteral(":/kernels/") + QLatin1String(part));
        if (file.open(QIODevice::ReadOnly | QIODevice::Text))
            text.append(file.readAll()).append('\n');
        else
            std::cout << "ERROR checkErr: " << part << " (-1)" << std::endl;
    }
    // Each name is prepended, so after this loop the text begins with the CL_DISABLE_PixelEnhance
    // define, and the FEATURE_FILTERLIST_LAYEREFFECT define sits just before the first part.
    for (const char* name : kPrologueNames)
        text.prepend(QByteArray("#define ") + name + " \r\n");
    // The extra source goes after every part, so it can use all their definitions.
    if (!m_extraSource.isEmpty())
        text.append("\n").append(m_extraSource);
    return text;
}

int32_t OpenCLManager::buildProgram(int32_t mode, SDeviceKind& kind, cl_device_id device,
                                    double start)
{
    const QByteArray text = programSource();
    const char* strings[] = {text.constData()};
    // The length counts the NUL that constData guarantees after the text.
    const size_t lengths[] = {size_t(text.size()) + 1};
    logLine("Creating program from source");
    logLine("call clCreateProgramWithSource(cpu_context, 1, strings, lengths, &err)");
    cl_int err = CL_SUCCESS;
    // A failed creation leaves the program null; the build is then skipped and reported as
    // CL_INVALID_PROGRAM.
    kind.program = m_cl.CreateProgramWithSource(kind.context, 1, strings, lengths, &err);
    m_iErr = err;
    checkErr(m_iErr, "clCreateProgramWithSource");
    std::cout << int64_t(MP_GetElapsedMs(start)) << " ms - clCreateProgramWithSource" << std::endl;

    // -cl-mad-enable allows the compiler to use multiply-add with reduced accuracy.
    const char* options = "-cl-mad-enable";
    if (mode == MP_CALCMODE_OPENCL_GPU)
        std::cout << "call clBuildProgram(gpu_program, 1, devices, " << options << ", NULL, NULL )"
                  << std::endl;
    m_iErr = kind.program ? m_cl.BuildProgram(kind.program, 1, &device, options, nullptr, nullptr)
                          : CL_INVALID_PROGRAM;
    // A failed build is reported for both device kinds: a kind without a
    // program must not be used.
    return checkBuildErr(m_iErr, "clBuildProgram", device, kind.program) ? 0 : -1;
}

// Requires a loaded library and a limit above 0 set earlier by setMaxMemAllocSize for this mode;
// otherwise it returns -1 without touching the kind's handles.
int32_t OpenCLManager::init(int32_t mode)
{
    const double start = MP_GetPerfCounter();
    SDeviceKind* kind = deviceKind(mode);
    logLine(kUnderscores);
    logLine("OpenCLManager::init");
    logLine(mode == MP_CALCMODE_OPENCL_CPU ? "Initializing OpenCL: CPU"
                                           : "Initializing OpenCL: GPU");
    int32_t result = 0;
    cl_platform_id platforms[2] = {};
    cl_device_id devices[2] = {};
    cl_uint numPlatforms = 0, numDevices = 0;
    if (!kind || !isLibraryLoaded()) {
        result = -1;
    } else {
        logLine("call clGetPlatformIDs(num_entries, platforms, &num_platforms)");
        m_iErr = m_cl.GetPlatformIDs(2, platforms, &numPlatforms);
        checkErr(m_iErr, "clGetPlatformIDs");
        // Queries five platform info parameters from 0x0900 upward only to check that the calls
        // succeed; the values are discarded.
        for (int i = 0; i < 5 && m_iErr == CL_SUCCESS; ++i) {
            char value[512] = {};
            size_t size = 0;
            logLine(
                "call clGetPlatformInfo(platforms[0], 0x0900+i, sizeof(param_value), param_value, "
                "&param_value_size_ret)");
            checkErr(m_cl.GetPlatformInfo(platforms[0], 0x0900 + i, sizeof(value), value, &size),
                     "clGetPlatformInfo");
        }
        logLine(
            "call clGetDeviceIDs(platforms[0], device_type, num_entries, devices, &num_devices)");
        m_iErr = m_cl.GetDeviceIDs(platforms[0], deviceType(mode), 2, devices, &numDevices);
        // The negated test also rejects a NaN limit.
        if (!checkErr(m_iErr, "clGetDeviceIDs") || !(MP_UI_GetMaxMemAllocSize(mode) > 0.0))
            result = -1;
    }
    if (result == 0) {
        // A second init of the same kind replaces its handles.
        if (kind->program)
            m_cl.ReleaseProgram(kind->program);
        if (kind->queue)
            m_cl.ReleaseCommandQueue(kind->queue);
        if (kind->context)
            m_cl.ReleaseContext(kind->context);
        *kind = SDeviceKind();

        logDeviceProperties(devices[0]);
        logLine("call clCreateContext(context_properties, 1, devices, NULL, NULL, &err)");
        const cl_context_properties props[] = {CL_CONTEXT_PLATFORM,
                                               cl_context_properties(platforms[0]), 0};
        cl_int err = CL_SUCCESS;
        // A failed context is only logged; createQueue and buildProgram still run, and only the
        // build result decides the return value.
        kind->context = m_cl.CreateContext(props, 1, devices, nullptr, nullptr, &err);
        m_iErr = err;
        checkErr(m_iErr, "clCreateContext");
        createQueue(mode, *kind, devices[0]);
        result = buildProgram(mode, *kind, devices[0], start);
    }
    // Time since start covers the whole init, failed attempts included.
    std::cout << int64_t(MP_GetElapsedMs(start)) << " ms - OpenCL Init" << std::endl;
    return result;
}
