// gpuprobe [gpu|cpu|any] [library]
//
// Asks the OpenCL runtime for a device of the given kind (gpu by default)
// and creates a context on it. Exit codes: 0 a device answered, 1 no
// device of that kind, 2 the OpenCL library or an entry point is missing,
// 3 the device did not accept a context, 4 bad arguments.
// A separate process, so a crashing driver cannot take the program down.
#include <CL/cl.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstring>

namespace {

struct Api {
    decltype(&::clGetPlatformIDs) getPlatformIDs;
    decltype(&::clGetDeviceIDs) getDeviceIDs;
    decltype(&::clCreateContext) createContext;
    decltype(&::clReleaseContext) releaseContext;
};

bool parseKind(const char* arg, cl_device_type* type)
{
    if (!arg || std::strcmp(arg, "gpu") == 0)
        *type = CL_DEVICE_TYPE_GPU;
    else if (std::strcmp(arg, "cpu") == 0)
        *type = CL_DEVICE_TYPE_CPU;
    else if (std::strcmp(arg, "any") == 0)
        *type = CL_DEVICE_TYPE_ALL;
    else
        return false;
    return true;
}

template <typename F>
bool resolve(void* lib, const char* name, F* out)
{
    *out = reinterpret_cast<F>(dlsym(lib, name));
    return *out != nullptr;
}

// 0 when a device of the type on any platform accepts a context.
int probe(const Api& api, cl_device_type type)
{
    cl_platform_id platforms[16];
    cl_uint numPlatforms = 0;
    if (api.getPlatformIDs(16, platforms, &numPlatforms) != CL_SUCCESS || numPlatforms == 0)
        return 1;
    if (numPlatforms > 16)
        numPlatforms = 16;
    int result = 1;
    for (cl_uint i = 0; i < numPlatforms && result != 0; ++i) {
        cl_device_id device = nullptr;
        cl_uint numDevices = 0;
        if (api.getDeviceIDs(platforms[i], type, 1, &device, &numDevices) != CL_SUCCESS ||
            numDevices == 0)
            continue;
        const cl_context_properties props[] = {CL_CONTEXT_PLATFORM,
                                               cl_context_properties(platforms[i]), 0};
        cl_int err = CL_SUCCESS;
        cl_context context = api.createContext(props, 1, &device, nullptr, nullptr, &err);
        if (context && err == CL_SUCCESS) {
            api.releaseContext(context);
            result = 0;
        } else {
            result = 3;
        }
    }
    return result;
}

}  // namespace

int main(int argc, char** argv)
{
    cl_device_type type = CL_DEVICE_TYPE_GPU;
    if (argc > 3 || !parseKind(argc > 1 ? argv[1] : nullptr, &type)) {
        std::fprintf(stderr, "usage: gpuprobe [gpu|cpu|any] [library]\n");
        return 4;
    }
    const char* libName = argc > 2 ? argv[2] : "libOpenCL.so.1";
    void* lib = dlopen(libName, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        std::printf("gpuprobe: %s could not be loaded\n", libName);
        return 2;
    }
    Api api{};
    if (!resolve(lib, "clGetPlatformIDs", &api.getPlatformIDs) ||
        !resolve(lib, "clGetDeviceIDs", &api.getDeviceIDs) ||
        !resolve(lib, "clCreateContext", &api.createContext) ||
        !resolve(lib, "clReleaseContext", &api.releaseContext)) {
        std::printf("gpuprobe: entry point missing\n");
        dlclose(lib);
        return 2;
    }
    const int result = probe(api, type);
    std::printf("gpuprobe: %s\n", result == 0 ? "device found" : "no device");
    dlclose(lib);
    return result;
}
