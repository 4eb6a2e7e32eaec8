#pragma once
// The export plug-in's selector paths as a table of cases, shared by the
// GoogleTest suite (64-bit) and the plain check program (32-bit and 64-bit).

#include <cstdint>
#include <string>
#include <vector>

#include "ExportHost.h"
#include "HostImage.h"

enum class EProgramSetup { kInstalled, kNoSettings, kEmptyApplicationPath, kRelativeApplicationPath, kProgramMissing };

struct SExportCase {
  std::string name;
  SHostImage image;
  SExportOptions options;
  EProgramSetup program = EProgramSetup::kInstalled;
  int16_t expectedResult = 0;
  std::string expectedFile;                   // in the exchange folder; empty: no file is left
  std::vector<uint8_t> expectedBytes;         // the whole file; empty: not compared
  std::vector<int32_t> expectedChunkWidths;   // requests of the first row; empty: not compared
  bool expectLaunch = false;
  int expectedProgressCalls = -1;             // -1: one per row
};

std::vector<SExportCase> exportCases();

// Runs one case in its own sandbox; the list of what went wrong.
std::vector<std::string> runExportCase(const SExportCase& c, const std::string& pluginPath,
                                       const std::string& standInPath);

// The exchange image of a document computed with integer arithmetic:
// 8-bit v x 257, 16-bit floor(min(v, 32768) x 65535 / 32768), floats as they are.
std::vector<uint8_t> referenceExchangeImage(const SHostImage& image);
