// Fuzz target: the plug-ins' reader of plugin.ini and the program folder
// looked up through it.
#include "FuzzFiles.h"
#include "common/HostInterface.h"
#include "common/IniFile.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = fuzz_files::ScratchPath(".ini");
    fuzz_files::WriteScratch(path, data, size);
    CIniFile reader;
    const bool loaded = reader.load(path.c_str());
    if (reader.entryCount() > CIniFile::kMaxEntries || (!loaded && reader.entryCount() != 0))
        std::abort();
    if (!loaded)
        return 0;
    // A failed internal check throws the argument-check code, which the
    // plug-in's selector dispatcher catches: a refusal, not a fault.
    try {
        const char* value = reader.value("General", "ApplicationPath", "none");
        if (!value || std::strlen(value) >= CIniFile::kTextBytes)
            std::abort();
        std::string folder;
        if (readApplicationPath(reader, folder) && (folder.empty() || folder.back() != '/'))
            std::abort();
    } catch (EError code) {
        if (code != kErrArgumentCheck)
            std::abort();
    }
    return 0;
}
