// Runs the export plug-in's table of selector paths against one plug-in
// library (used for the 32-bit build, where no test framework is available).
// Usage: pluginhost_check <plug-in library> <stand-in program>

#include <cstdio>
#include <string>

#include "ExportCases.h"
#include "PluginLibrary.h"

namespace {

// The property list names the entry for this build's code: "8664" for 64-bit,
// "wx86" for 32-bit hosts, stored reversed.
bool propertyListNamesThisBuild(const char* pluginPath) {
  CPluginLibrary library;
  if (!library.load(pluginPath)) {
    return false;
  }
  const std::vector<uint8_t> blob = library.propertyList();
  const std::string text(blob.begin(), blob.end());
  const std::string key = std::string("MIB8") + (sizeof(void*) == 4 ? "68xw" : "4668");
  return text.find(key + std::string(4, '\0') + std::string("\x0C\0\0\0PluginMain\0\0", 16)) != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <plug-in library> <stand-in program>\n", argv[0]);
    return 2;
  }
  int passed = 0;
  int failed = 0;
  for (const SExportCase& c : exportCases()) {
    const std::vector<std::string> failures = runExportCase(c, argv[1], argv[2]);
    if (failures.empty()) {
      ++passed;
      std::printf("PASS %s\n", c.name.c_str());
      continue;
    }
    ++failed;
    for (const std::string& failure : failures) {
      std::printf("FAIL %s: %s\n", c.name.c_str(), failure.c_str());
    }
  }
  if (propertyListNamesThisBuild(argv[1])) {
    ++passed;
    std::printf("PASS PropertyListEntry\n");
  } else {
    ++failed;
    std::printf("FAIL PropertyListEntry: the entry property does not name this build\n");
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
