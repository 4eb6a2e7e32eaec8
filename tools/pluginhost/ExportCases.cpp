#include "ExportCases.h"

#include <cstring>
#include <thread>

#include "PluginLibrary.h"
#include "Sandbox.h"

namespace {

// The text bytes come first, then each raster value truncated to one byte.
std::vector<uint8_t> bytesOf(const std::string& text, std::initializer_list<int> raster) {
  std::vector<uint8_t> bytes(text.begin(), text.end());
  for (int b : raster) {
    bytes.push_back(static_cast<uint8_t>(b));
  }
  return bytes;
}

// The 32-bit float bytes are copied in machine order, which is why the float case expects
// little-endian bytes. Other depths are widened to 16 bits and written high byte first: 8-bit 128
// gives 32896 (0x80, 0x80), and 16-bit 16384 gives 16384 × 65535 / 32768 = 32767 (0x7F, 0xFF).
void appendSample(std::vector<uint8_t>& out, const SHostImage& image, double v) {
  if (image.depth == 32) {
    const float f = static_cast<float>(v);
    uint8_t b[4];
    std::memcpy(b, &f, 4);
    out.insert(out.end(), b, b + 4);
    return;
  }
  const uint32_t sample = image.depth == 8 ? static_cast<uint32_t>(v) * 257u
                                           : std::min<uint32_t>(static_cast<uint32_t>(v), 32768u) * 65535u / 32768u;
  out.push_back(static_cast<uint8_t>(sample >> 8));
  out.push_back(static_cast<uint8_t>(sample & 0xFF));
}

// Samples are listed pixel by pixel, so sample i is plane i % planes of pixel i / planes. For
// example, {255, 0, 128, 1, 2, 3} with 3 planes gives two pixels.
SHostImage rowImage(int16_t mode, int16_t depth, int16_t planes, std::initializer_list<double> samples) {
  const int32_t width = static_cast<int32_t>(samples.size()) / planes;
  SHostImage image = makeHostImage(mode, depth, planes, width, 1);
  int i = 0;
  for (double v : samples) {
    image.setSample(i / planes, 0, i % planes, v);
    ++i;
  }
  return image;
}

// Each sample equals its x, so a 256-wide 8-bit ramp holds every 8-bit value and a 65536-wide
// 16-bit ramp every 16-bit value. Above 32768 the reference clamps them all to 65535.
SHostImage rampImage(int16_t mode, int16_t depth, int32_t width) {
  SHostImage image = makeHostImage(mode, depth, 1, width, 1);
  for (int32_t x = 0; x < width; ++x) {
    image.setSample(x, 0, 0, x);
  }
  return image;
}

// The remaining fields keep their defaults: result 0, no file left behind, no launch, and one
// progress call per row.
SExportCase makeCase(const std::string& name, const SHostImage& image) {
  SExportCase c;
  c.name = name;
  c.image = image;
  return c;
}

// A case that must succeed, leave the reference image under the given file name and start the
// program with it.
SExportCase namedCase(const std::string& name, const SHostImage& image, const std::string& document,
                      const std::string& file) {
  SExportCase c = makeCase(name, image);
  c.options.documentName = document;
  c.expectedFile = file;
  c.expectedBytes = referenceExchangeImage(image);
  c.expectLaunch = true;
  return c;
}

std::vector<SExportCase> imageCases() {
  std::vector<SExportCase> cases;
  SExportCase rgb8 = makeCase("Rgb8TwoPixels", rowImage(kHostRGBMode, 8, 3, {255, 0, 128, 1, 2, 3}));
  rgb8.expectedFile = "Untitled-1.ppm";
  // The header declares 2 × 1 pixels. Each 8-bit value appears as v × 257 in two bytes, so 255
  // becomes FF FF and 128 becomes 80 80.
  rgb8.expectedBytes = bytesOf("P6\n2\n1\n65535\n", {0xFF, 0xFF, 0, 0, 0x80, 0x80, 1, 1, 2, 2, 3, 3});
  rgb8.expectLaunch = true;
  cases.push_back(rgb8);

  SExportCase grey16 = makeCase("Grey16HalfAndFull", rowImage(kHostGray16Mode, 16, 1, {32768, 16384}));
  grey16.expectedFile = "Untitled-1.ppm";
  // 32768 maps to 65535 and 16384 to 32767, and each grey is repeated as red, green and blue.
  grey16.expectedBytes =
      bytesOf("P6\n2\n1\n65535\n", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x7F, 0xFF, 0x7F, 0xFF});
  grey16.expectLaunch = true;
  cases.push_back(grey16);

  SExportCase rgbFloat = makeCase("RgbFloatUnchanged", rowImage(kHostRGB96Mode, 32, 3, {1.5, -0.25, 0.5}));
  rgbFloat.expectedFile = "Untitled-1.pfm";
  rgbFloat.expectedBytes =
      bytesOf("PF\n1\n1\n-1.0000\n", {0, 0, 0xC0, 0x3F, 0, 0, 0x80, 0xBE, 0, 0, 0, 0x3F});
  rgbFloat.expectLaunch = true;
  cases.push_back(rgbFloat);

  SExportCase greyTwoPlanes =
      makeCase("Grey8ExtraChannelDropped", rowImage(kHostGrayScaleMode, 8, 2, {10, 99, 200, 7}));
  greyTwoPlanes.expectedFile = "Untitled-1.ppm";
  greyTwoPlanes.expectedBytes =
      bytesOf("P6\n2\n1\n65535\n", {10, 10, 10, 10, 10, 10, 200, 200, 200, 200, 200, 200});
  greyTwoPlanes.expectedChunkWidths = {2};
  greyTwoPlanes.expectLaunch = true;
  cases.push_back(greyTwoPlanes);

  SExportCase rgba = namedCase("Rgba8ChunksOf7500", makePatternImage(kHostRGBMode, 8, 4, 7501, 2), "Untitled-1",
                               "Untitled-1.ppm");
  // 7500 pixels × 4 planes and, below, 10000 × 3 both make 30000 samples per request. The last
  // request takes the remainder of the row.
  rgba.expectedChunkWidths = {7500, 1};
  cases.push_back(rgba);

  SExportCase wide = namedCase("Rgb16ThreeChunksPerRow", makePatternImage(kHostRGB48Mode, 16, 3, 25000, 2),
                               "Untitled-1", "Untitled-1.ppm");
  wide.expectedChunkWidths = {10000, 10000, 5000};
  cases.push_back(wide);

  cases.push_back(namedCase("All8BitValues", rampImage(kHostGrayScaleMode, 8, 256), "Ramp", "Ramp.ppm"));
  cases.push_back(namedCase("All16BitValues", rampImage(kHostGray16Mode, 16, 65536), "Ramp", "Ramp.ppm"));
  return cases;
}

std::vector<SExportCase> nameCases() {
  const SHostImage rgb = makePatternImage(kHostRGBMode, 8, 3, 3, 2);
  const SHostImage sky = makePatternImage(kHostRGB96Mode, 32, 3, 3, 2);
  return {
      namedCase("NameWithFolderAndBlank", rgb, "C:\\Photos\\Bild 1.tif", "Bild_1.ppm"),
      namedCase("NameWithTwoDots", rgb, "My.Photo.psd", "My_Photo.ppm"),
      namedCase("NameOfFloatImage", sky, "Sky.tif", "Sky.pfm"),
      namedCase("NameWithCodePageLetter", rgb, "M\xFCller.jpg", "M_ller.ppm"),
      namedCase("NameWithSlashAndDots", rgb, "../../etc/passwd", "____.ppm"),
  };
}

std::vector<SExportCase> failureCases() {
  std::vector<SExportCase> cases;
  const SHostImage wide = makePatternImage(kHostRGBMode, 8, 3, 25000, 2);
  SExportCase abort = makeCase("UserAbortAfterFirstChunk", wide);
  abort.options.abortAfterChunks = 1;
  abort.expectedResult = kErrUserCanceled;
  abort.expectedFile = "Untitled-1.ppm";
  abort.expectedBytes = referenceExchangeImage(wide);
  // Keeps the header plus the first chunk only: 10000 pixels × 3 channels × 2 bytes. The abort
  // answers yes at the first question, so progress is reported once.
  abort.expectedBytes.resize(std::string("P6\n25000\n2\n65535\n").size() + 10000 * 6);
  abort.expectedProgressCalls = 1;
  cases.push_back(abort);

  SExportCase noRowBytes = makeCase("HostGivesNoRowBytes", makePatternImage(kHostRGBMode, 8, 3, 2, 2));
  noRowBytes.options.withoutRowBytes = true;
  noRowBytes.expectedResult = kErrArgumentCheck;
  noRowBytes.expectedFile = "Untitled-1.ppm";
  // Only the header is expected, because the plug-in stops at the first delivered chunk whose row
  // length is 0, before any progress call.
  noRowBytes.expectedBytes = bytesOf("P6\n2\n2\n65535\n", {});
  noRowBytes.expectedProgressCalls = 0;
  cases.push_back(noRowBytes);

  // makeHostImage without samples is enough here, because the cases must fail before any pixel is
  // read. An empty expectedFile makes the check demand an empty exchange folder.
  SExportCase cmyk = makeCase("CmykRefused", makeHostImage(kHostCMYKMode, 8, 4, 2, 2));
  cmyk.expectedResult = kErrUnsupportedMode;
  cases.push_back(cmyk);
  SExportCase lab = makeCase("LabRefused", makeHostImage(kHostLabMode, 16, 3, 2, 2));
  lab.expectedResult = kErrUnsupportedMode;
  cases.push_back(lab);
  SExportCase rgbTwoPlanes = makeCase("RgbWithTwoPlanesRefused", makeHostImage(kHostRGBMode, 8, 2, 2, 2));
  rgbTwoPlanes.expectedResult = kErrUnsupportedMode;
  cases.push_back(rgbTwoPlanes);

  SExportCase no32 = makeCase("HostWithout32BitCoordinates", makeHostImage(kHostRGBMode, 8, 3, 2, 2));
  no32.options.supports32BitCoordinates = false;
  no32.expectedResult = kErrParam;
  cases.push_back(no32);

  SExportCase onlyExtension = makeCase("NameOnlyExtension", makeHostImage(kHostRGBMode, 8, 3, 2, 2));
  onlyExtension.options.documentName = ".psd";
  onlyExtension.expectedResult = kErrParam;
  cases.push_back(onlyExtension);

  SExportCase noAdvance = makeCase("HostWithoutAdvanceState", makeHostImage(kHostRGBMode, 8, 3, 2, 2));
  noAdvance.options.hasAdvanceState = false;
  noAdvance.expectedResult = kErrParam;
  noAdvance.expectedFile = "Untitled-1.ppm";
  // Without an advance-state callback the header is still written and progress is reported once
  // before the plug-in fails.
  noAdvance.expectedBytes = bytesOf("P6\n2\n2\n65535\n", {});
  noAdvance.expectedProgressCalls = 1;
  cases.push_back(noAdvance);

  const SHostImage small = rowImage(kHostRGBMode, 8, 3, {255, 0, 128, 1, 2, 3});
  const std::pair<const char*, EProgramSetup> missing[] = {
      {"SettingsFileMissing", EProgramSetup::kNoSettings},
      {"EmptyApplicationPath", EProgramSetup::kEmptyApplicationPath},
      {"RelativeApplicationPath", EProgramSetup::kRelativeApplicationPath},
      {"ProgramFileMissing", EProgramSetup::kProgramMissing},
  };
  for (const auto& [name, setup] : missing) {
    SExportCase c = makeCase(name, small);
    c.program = setup;
    c.expectedResult = kErrCannotLaunch;
    c.expectedFile = "Untitled-1.ppm";
    c.expectedBytes = referenceExchangeImage(small);
    cases.push_back(c);
  }
  return cases;
}

void setUpProgram(const CPluginSandbox& sandbox, EProgramSetup setup, const std::string& standInPath) {
  switch (setup) {
    case EProgramSetup::kInstalled:
      sandbox.installProgram(standInPath);
      break;
    case EProgramSetup::kNoSettings:
      break;
    case EProgramSetup::kEmptyApplicationPath:
      sandbox.installProgram(standInPath);
      sandbox.writeSettings("[General]\nApplicationPath=\nMaxImages=3\n");
      break;
    case EProgramSetup::kRelativeApplicationPath:
      sandbox.installProgram(standInPath);
      sandbox.writeSettings("[General]\nApplicationPath=app\nMaxImages=3\n");
      break;
    case EProgramSetup::kProgramMissing:
      sandbox.writeSettings("[General]\nApplicationPath=" + sandbox.appFolder() + "\nMaxImages=3\n");
      break;
  }
}

// Records the message instead of stopping, so the later checks of the same case still run.
void expect(std::vector<std::string>& failures, bool condition, const std::string& what) {
  if (!condition) {
    failures.push_back(what);
  }
}

void checkRequests(const SExportCase& c, const CExportHost& host, std::vector<std::string>& failures) {
  expect(failures, host.badRequests == 0, "the plug-in asked for pixels outside the image");
  for (const SHostRequest& r : host.requests) {
    // Only the first bad request is reported, because the loop breaks after it.
    if (r.loPlane != 0 || r.hiPlane != c.image.planes - 1 || r.rect.bottom - r.rect.top != 1) {
      failures.push_back("a request did not cover one row and all planes");
      break;
    }
  }
  if (!c.expectedChunkWidths.empty()) {
    std::vector<int32_t> widths;
    for (const SHostRequest& r : host.requests) {
      // Only requests of row 0 count. For the 7501-wide image these give {7500, 1}.
      if (r.rect.top == 0) {
        widths.push_back(r.rect.right - r.rect.left);
      }
    }
    expect(failures, widths == c.expectedChunkWidths, "the chunks of the first row differ");
  }
  // Progress is checked on success, or when a case sets a count. A failing case left at -1 has its
  // progress ignored, and the default count is the image height.
  if (c.expectedResult == 0 || c.expectedProgressCalls >= 0) {
    const size_t calls = c.expectedProgressCalls >= 0 ? c.expectedProgressCalls : c.image.height;
    expect(failures, host.progress.size() == calls, "progress was reported " + std::to_string(host.progress.size()) +
                                                        " times");
    if (!host.progress.empty()) {
      expect(failures, host.progress.back().second == c.image.height, "progress total is not the height");
    }
  }
}

void checkExchangeFolder(const SExportCase& c, const CPluginSandbox& sandbox, std::vector<std::string>& failures) {
  const std::string folder = sandbox.temp() + "/MirevalImport";
  const std::vector<std::string> entries = folderEntries(folder);
  if (c.expectedFile.empty()) {
    expect(failures, entries.empty(), "the exchange folder is not empty");
    return;
  }
  // The folder must hold exactly the one expected file, with nothing else beside it.
  expect(failures, entries == std::vector<std::string>{c.expectedFile}, "the exchange folder does not hold just " +
                                                                            c.expectedFile);
  if (!c.expectedBytes.empty()) {
    const std::vector<uint8_t> bytes = readWholeFile(folder + "/" + c.expectedFile);
    expect(failures, bytes == c.expectedBytes,
           "the exchange image differs (" + std::to_string(bytes.size()) + " bytes, expected " +
               std::to_string(c.expectedBytes.size()) + ")");
  }
}

void checkLaunch(const SExportCase& c, const CPluginSandbox& sandbox, std::vector<std::string>& failures) {
  if (c.expectLaunch) {
    const std::vector<std::string> arguments = sandbox.standInArguments(5000);
    const std::vector<std::string> expected = {sandbox.appFolder() + "/mireval",
                                               sandbox.temp() + "/MirevalImport/" + c.expectedFile};
    expect(failures, arguments == expected, "the program was not started with the exchange image alone");
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    expect(failures, !sandbox.standInRan(), "the program was started");
  }
}

}  // namespace

// Each pixel becomes three samples. Grey modes repeat plane 0, and colour modes take planes 0 to
// 2, so a fourth plane is dropped. The 8-bit and 16-bit images share the P6 header with 65535 as
// the maximum, while 32-bit images get PF with -1.0000.
std::vector<uint8_t> referenceExchangeImage(const SHostImage& image) {
  const bool pfm = image.depth == 32;
  const std::string header = std::string(pfm ? "PF" : "P6") + "\n" + std::to_string(image.width) + "\n" +
                             std::to_string(image.height) + "\n" + (pfm ? "-1.0000" : "65535") + "\n";
  std::vector<uint8_t> out(header.begin(), header.end());
  const bool grey = image.mode == kHostGrayScaleMode || image.mode == kHostGray16Mode || image.mode == kHostGray32Mode;
  for (int32_t y = 0; y < image.height; ++y) {
    for (int32_t x = 0; x < image.width; ++x) {
      for (int c = 0; c < 3; ++c) {
        appendSample(out, image, image.sample(x, y, grey ? 0 : c));
      }
    }
  }
  return out;
}

std::vector<SExportCase> exportCases() {
  std::vector<SExportCase> cases = imageCases();
  // The groups are appended after the image cases in this order, moving each case out of its
  // temporary list.
  for (auto* more : {nameCases, failureCases}) {
    for (SExportCase& c : more()) {
      cases.push_back(std::move(c));
    }
  }
  return cases;
}

std::vector<std::string> runExportCase(const SExportCase& c, const std::string& pluginPath,
                                       const std::string& standInPath) {
  std::vector<std::string> failures;
  CPluginSandbox sandbox;
  CPluginLibrary library;
  if (!sandbox.valid() || !library.load(pluginPath)) {
    // If only the sandbox failed, the library's error may add nothing to the message.
    return {"cannot set up: " + library.error()};
  }
  setUpProgram(sandbox, c.program, standInPath);
  int16_t result = 0;
  // The count is taken before the host exists, so that any file the plug-in leaves open shows up
  // as a difference afterwards.
  const size_t openFiles = openFileCount();
  {
    // The host lives in its own block so that its destructor disposes the plug-in's data handle
    // before the open files are counted again.
    CExportHost host(library.entry(), c.image, c.options);
    result = host.runExport();
    // After the run the plug-in must have cleared the request rectangle back to all zeros.
    const HostRect32& rect = host.record().theRect32;
    expect(failures, rect.top == 0 && rect.left == 0 && rect.bottom == 0 && rect.right == 0,
           "the request rectangle was left set");
    expect(failures, host.handleLocks() == 0, "the global record's handle is still locked");
    checkRequests(c, host, failures);
  }
  expect(failures, openFileCount() == openFiles, "a file was left open");
  expect(failures, result == c.expectedResult,
         "result " + std::to_string(result) + ", expected " + std::to_string(c.expectedResult));
  checkExchangeFolder(c, sandbox, failures);
  checkLaunch(c, sandbox, failures);
  return failures;
}
