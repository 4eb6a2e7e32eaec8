// Runs the export plug-in's table of selector paths against one plug-in
// library (used for the 32-bit build, where no test framework is available).
// Usage: pluginhost_check <plug-in library> <stand-in program>

#include <cstdio>
#include <string>

#include "ExportCases.h"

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
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
