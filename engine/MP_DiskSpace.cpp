// Free-disk query of the file system that holds a path.
#include "MP_State.h"

#include <sys/statvfs.h>
#include <cstring>

void MP_GetDiskSpace(const char* path, double* totalGiB, double* freeGiB)
{
    double total = -1.0, avail = -1.0;
    struct statvfs st;
    // Paths longer than the query buffer of 2048 characters fail like any
    // other unusable path.
    if (path && std::strlen(path) < 2048 && statvfs(path, &st) == 0) {
        const double unit = double(st.f_frsize ? st.f_frsize : st.f_bsize);
        total = double(st.f_blocks) * unit / 1073741824.0;
        avail = double(st.f_bfree) * unit / 1073741824.0;
    }
    if (totalGiB)
        *totalGiB = total;
    if (freeGiB)
        *freeGiB = avail;
}
