// Fuzz targets that read files: one scratch file per process, rewritten
// with each input.
#pragma once

#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz_files {

inline std::string& ScratchStorage()
{
    static std::string path;
    return path;
}

inline void RemoveScratch()
{
    if (!ScratchStorage().empty())
        std::remove(ScratchStorage().c_str());
}

// A file in the temporary folder named after the process; removed at exit.
inline const std::string& ScratchPath(const char* suffix)
{
    std::string& path = ScratchStorage();
    if (path.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        path = std::string(tmp && *tmp ? tmp : "/tmp") + "/mireval-fuzz-" +
               std::to_string(getpid()) + suffix;
        std::atexit(RemoveScratch);
    }
    return path;
}

inline void WriteScratch(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    if (size && std::fwrite(data, 1, size, f) != size)
        std::abort();
    std::fclose(f);
}

}  // namespace fuzz_files
