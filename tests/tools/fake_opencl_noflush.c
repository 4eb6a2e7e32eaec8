/* A stand-in OpenCL library that exports the first 20 entry points of the
 * runtime but not clFlush and clFinish; the tests load it by path. The
 * functions are never called. */
void clGetPlatformIDs(void) {}
void clGetPlatformInfo(void) {}
void clGetDeviceIDs(void) {}
void clGetDeviceInfo(void) {}
void clCreateContext(void) {}
void clReleaseContext(void) {}
void clCreateProgramWithSource(void) {}
void clBuildProgram(void) {}
void clGetProgramBuildInfo(void) {}
void clReleaseProgram(void) {}
void clCreateCommandQueue(void) {}
void clReleaseCommandQueue(void) {}
void clEnqueueWriteBuffer(void) {}
void clEnqueueReadBuffer(void) {}
void clCreateBuffer(void) {}
void clReleaseMemObject(void) {}
void clCreateKernel(void) {}
void clSetKernelArg(void) {}
void clEnqueueNDRangeKernel(void) {}
void clReleaseKernel(void) {}
