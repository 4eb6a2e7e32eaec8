// The filter plug-in driven through the test host: the whole round trip with
// the stand-in program, and every way it can fail.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "FilterHost.h"
#include "HostHandles.h"
#include "PluginLibrary.h"
#include "Sandbox.h"

namespace {

// Chooses between three colour planes and one: only the RGB modes at 8, 16 and 32 bits count as
// colour, so a fourth plane such as the alpha of the Rgba8 case is neither inverted nor expected
// in a request.
bool isRgbMode(int16_t mode) {
  return mode == kHostRGBMode || mode == kHostRGB48Mode || mode == kHostRGB96Mode;
}

// What the document holds after the stand-in inverted the exchange image.
double invertedRoundTrip(const SHostImage& image, double v) {
  // Reproduces each depth's scaling so that the expected bytes match exactly. At 8 bits the value
  // is simply mirrored within 0 to 255.
  if (image.depth == 8) {
    return 255 - v;
  }
  // At 16 bits the document holds 0 to 32768. The value is clamped, scaled to 0 to 65535, inverted
  // and scaled back with truncation. For example, 16384 becomes 32767, then 32768 after inversion,
  // then 16384.25 and finally 16384. The last min keeps float rounding from going above 32768.
  if (image.depth == 16) {
    const uint32_t out = std::min<uint32_t>(static_cast<uint32_t>(v), 32768u) * 65535u / 32768u;
    const float back = static_cast<float>(65535u - out) * (32768.0f / 65535.0f);
    return static_cast<uint32_t>(std::min(back, 32768.0f));
  }
  // Floats are inverted in single precision, because a double result would differ in its low bits.
  return 1.0f - static_cast<float>(v);
}

// Starts from a full copy, so planes past the colour planes keep their original values while the
// colour samples are replaced.
SHostImage expectedAfterInvert(const SHostImage& image) {
  SHostImage expected = image;
  const int colourPlanes = isRgbMode(image.mode) ? 3 : 1;
  for (int32_t y = 0; y < image.height; ++y) {
    for (int32_t x = 0; x < image.width; ++x) {
      for (int c = 0; c < colourPlanes; ++c) {
        expected.setSample(x, y, c, invertedRoundTrip(image, image.sample(x, y, c)));
      }
    }
  }
  return expected;
}

// Builds the job file expected byte for byte. It has CRLF line ends, the same folder as import and
// export path, and the extension picks both Unknown.<ext> and Unknown_Processed.<ext>. Any change
// in spacing or order fails the comparison.
std::string dataLif(const std::string& folder, const std::string& extension) {
  return "<?xml version=\"1.0\"?>\r\n<General>\r\n<SourceApplication>ImageEditorHost</SourceApplication>\r\n"
         "<PluginType>FILTER</PluginType>\r\n<ImageCount>1</ImageCount>\r\n<ImportPath>" + folder +
         "</ImportPath>\r\n<SourcePath>NA</SourcePath>\r\n<ImageList>\r\n<Image0000>Unknown." + extension +
         "</Image0000>\r\n</ImageList>\r\n<ExportPath>" + folder + "</ExportPath>\r\n<ExportImage>Unknown_Processed." +
         extension + "</ExportImage>\r\n</General>\r\n";
}

// Turns bytes into a string so that EXPECT_EQ can compare and print a file's content as text.
std::string textOf(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

class FilterPluginTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_sandbox.valid());
    ASSERT_TRUE(m_library.load(MP_TEST_FILTER_PLUGIN)) << m_library.error();
    m_sandbox.installProgram(MP_TEST_STANDIN);
  }

  // Derived from the sandbox's temp folder, not from TMPDIR. Tests that change TMPDIR therefore
  // build their paths themselves.
  std::string folder() const { return m_sandbox.temp() + "/mirevalfilter"; }
  // Every CFilterHost in these tests is driven through this one loaded entry point.
  PluginMainProc entry() const { return m_library.entry(); }

  // Runs the filter and checks what every run must leave behind.
  int16_t run(CFilterHost& host) {
    const size_t openFiles = openFileCount();
    const int16_t result = host.runFilter();
    EXPECT_EQ(openFileCount(), openFiles);
    EXPECT_EQ(host.handleLocks(), 0);
    EXPECT_EQ(host.parameterLocks(), 0);
    EXPECT_EQ(host.badRequests, 0);
    const HostRect32& in = host.bigDocument().inRect32;
    EXPECT_TRUE(in.top == 0 && in.left == 0 && in.bottom == 0 && in.right == 0);
    return result;
  }

  CPluginSandbox m_sandbox;
  CPluginLibrary m_library;
};

// One image type for the round trip. The width drives how many 1000-pixel chunks each row needs,
// and the height is fixed at three rows.
struct SRoundTripCase {
  const char* name;
  int16_t mode;
  int16_t depth;
  int16_t planes;
  int32_t width;
};

class FilterRoundTripTest : public FilterPluginTest, public ::testing::WithParamInterface<SRoundTripCase> {};

TEST_P(FilterRoundTripTest, ProcessedImageReplacesTheDocument) {
  const SRoundTripCase& c = GetParam();
  // Three rows, so three row requests per chunk in each pass.
  const SHostImage image = makePatternImage(c.mode, c.depth, c.planes, c.width, 3);
  CFilterHost host(entry(), image);
  EXPECT_EQ(run(host), 0);
  const SHostImage expected = expectedAfterInvert(image);
  // The whole pixel buffer must equal the prediction, including any untouched extra plane.
  EXPECT_TRUE(host.image().bytes == expected.bytes);

  const int colourPlanes = isRgbMode(c.mode) ? 3 : 1;
  ASSERT_FALSE(host.inputRequests.empty());
  // Each request is a single row at most 1000 pixels wide and covers planes 0 to colourPlanes - 1,
  // so an alpha plane is never requested.
  for (const SHostRequest& r : host.inputRequests) {
    EXPECT_EQ(r.rect.bottom - r.rect.top, 1);
    EXPECT_LE(r.rect.right - r.rect.left, 1000);
    EXPECT_EQ(r.loPlane, 0);
    EXPECT_EQ(r.hiPlane, colourPlanes - 1);
  }
  // This is the ceiling of width / 1000. 2500 gives 3, 1001 and 1999 give 2, and 1000 and below
  // give 1.
  const size_t chunksPerRow = static_cast<size_t>((c.width + 999) / 1000);
  // One set of requests for the export and one for the read-back, over three rows each. Rgb8 at
  // width 2500 expects 2 × 3 × 3 = 18.
  EXPECT_EQ(host.inputRequests.size(), 2 * 3 * chunksPerRow);   // export pass, then read-back
  EXPECT_EQ(host.outputRequests.size(), 2 * 3 * chunksPerRow);
}

// Covers every accepted mode at each depth. Widths of 1000, 1001, 1999 and 2500 sit on both sides
// of the chunk limit, and Rgba8 carries a fourth plane that must pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    AllTypes, FilterRoundTripTest,
    ::testing::Values(SRoundTripCase{"Rgb8", kHostRGBMode, 8, 3, 2500},
                      SRoundTripCase{"Rgb16", kHostRGB48Mode, 16, 3, 1001},
                      SRoundTripCase{"RgbFloat", kHostRGB96Mode, 32, 3, 7},
                      SRoundTripCase{"Rgba8", kHostRGBMode, 8, 4, 1000},
                      SRoundTripCase{"Grey8", kHostGrayScaleMode, 8, 1, 5},
                      SRoundTripCase{"Grey16", kHostGray16Mode, 16, 1, 1999},
                      SRoundTripCase{"GreyFloat", kHostGray32Mode, 32, 1, 9}),
    [](const ::testing::TestParamInfo<SRoundTripCase>& info) { return std::string(info.param.name); });

TEST_F(FilterPluginTest, StartsTheProgramWithTheJobFileAlone) {
  CFilterHost host(entry(), makePatternImage(kHostRGBMode, 8, 3, 4, 2));
  ASSERT_EQ(run(host), 0);
  const std::vector<std::string> arguments = m_sandbox.standInArguments(0);
  // The argument vector holds only the program path and the job file path, with nothing else
  // added.
  EXPECT_EQ(arguments, (std::vector<std::string>{m_sandbox.appFolder() + "/mireval", folder() + "/Data.lif"}));
}

TEST_F(FilterPluginTest, JobFileMatchesTheFormatByteForByte) {
  // Runs once for the 8-bit ppm exchange and once for the 32-bit pfm exchange. The mode follows
  // the depth, and the second run rewrites Data.lif.
  for (const auto& [depth, extension] : {std::pair<int16_t, std::string>{8, "ppm"}, {32, "pfm"}}) {
    const int16_t mode = depth == 8 ? kHostRGBMode : kHostRGB96Mode;
    CFilterHost host(entry(), makePatternImage(mode, depth, 3, 2, 2));
    ASSERT_EQ(run(host), 0);
    EXPECT_EQ(textOf(readWholeFile(folder() + "/Data.lif")), dataLif(folder(), extension));
  }
}

TEST_F(FilterPluginTest, FolderWithAmpersandIsEscapedInTheJobAndStillRoundTrips) {
  // The folder name holds &, < and >, the characters an XML writer has to consider.
  const std::string temp = m_sandbox.root() + "/Smith & <Jones>";
  ASSERT_EQ(::mkdir(temp.c_str(), 0700), 0);
  ::setenv("TMPDIR", temp.c_str(), 1);
  const SHostImage image = makePatternImage(kHostRGBMode, 8, 3, 3, 2);
  CFilterHost host(entry(), image);
  ASSERT_EQ(run(host), 0);
  // & and < are escaped while > is written as is. The files themselves still live under the
  // unescaped path.
  const std::string escaped = m_sandbox.root() + "/Smith &amp; &lt;Jones>/mirevalfilter";
  EXPECT_EQ(textOf(readWholeFile(temp + "/mirevalfilter/Data.lif")), dataLif(escaped, "ppm"));
  EXPECT_TRUE(host.image().bytes == expectedAfterInvert(image).bytes);
}

TEST_F(FilterPluginTest, ExchangeImageUsesTheIntegerScaleForFloats) {
  // A single grey float pixel, built with makeHostImage rather than the pattern helper.
  const SHostImage image = makeHostImage(kHostGray32Mode, 32, 1, 1, 1);
  CFilterHost host(entry(), image);
  ASSERT_EQ(run(host), 0);
  const std::vector<uint8_t> bytes = readWholeFile(folder() + "/Unknown.pfm");
  // In the PFM format the header PF means three channels and a negative scale means little-endian.
  // So the one grey pixel becomes three 4-byte floats, twelve bytes, all zero here.
  EXPECT_EQ(textOf(bytes), std::string("PF\n1\n1\n-1\n") + std::string(12, '\0'));
}

TEST_F(FilterPluginTest, SlowProgramIsWaitedFor) {
  // The slow mode still has to end in an inverted image. The plug-in must therefore wait for the
  // program to end before reading its output.
  m_sandbox.setStandInMode("slow");
  const SHostImage image = makePatternImage(kHostRGBMode, 8, 3, 3, 2);
  CFilterHost host(entry(), image);
  EXPECT_EQ(run(host), 0);
  EXPECT_TRUE(host.image().bytes == expectedAfterInvert(image).bytes);
}

struct SFailureCase {
  const char* name;
  const char* standInMode;
  int16_t expectedResult;
};

class FilterResultFailureTest : public FilterPluginTest, public ::testing::WithParamInterface<SFailureCase> {};

// A run whose result cannot be used leaves the document as it was and tells the host.
TEST_P(FilterResultFailureTest, DocumentIsKept) {
  m_sandbox.setStandInMode(GetParam().standInMode);
  const SHostImage image = makePatternImage(kHostRGB48Mode, 16, 3, 5, 2);
  CFilterHost host(entry(), image);
  EXPECT_EQ(run(host), GetParam().expectedResult);
  // The document must come back byte for byte unchanged.
  EXPECT_TRUE(host.image().bytes == image.bytes);
  // Shows that the failure came after the launch and not before it.
  EXPECT_TRUE(m_sandbox.standInRan());
}

// A missing output gives kErrOpen. A wrong width and a header ended by CRLF both fail while
// parsing and give kErrRead.
INSTANTIATE_TEST_SUITE_P(
    ProcessedImage, FilterResultFailureTest,
    ::testing::Values(SFailureCase{"NoneWritten", "none", kErrOpen}, SFailureCase{"WrongWidth", "badheader", kErrRead},
                      SFailureCase{"HeaderEndedByCrLf", "crlf", kErrRead}),
    [](const ::testing::TestParamInfo<SFailureCase>& info) { return std::string(info.param.name); });

// How the program ended decides before any file is looked at: a program
// killed by a signal has not run (its processed image is not read), and an
// end that cannot be learnt (the host reaps its children itself) is a failed
// wait.
struct SWaitCase {
  // Becomes the test name suffix.
  const char* name;
  const char* standInMode;
  // When true, SIGCHLD is set to SIG_IGN. POSIX then reaps the children on its own, so the exit
  // status can no longer be waited for.
  bool hostIgnoresChildren;
  int16_t expectedResult;
};

class FilterWaitOutcomeTest : public FilterPluginTest, public ::testing::WithParamInterface<SWaitCase> {};

TEST_P(FilterWaitOutcomeTest, DocumentIsKept) {
  m_sandbox.setStandInMode(GetParam().standInMode);
  // Keeps the earlier disposition so the process-wide signal setting can be put back for the tests
  // that follow.
  struct sigaction previous {};
  struct sigaction ignore {};
  ignore.sa_handler = GetParam().hostIgnoresChildren ? SIG_IGN : SIG_DFL;
  ::sigaction(SIGCHLD, &ignore, &previous);
  const SHostImage image = makePatternImage(kHostRGB48Mode, 16, 3, 5, 2);
  CFilterHost host(entry(), image);
  // The run sits between changing SIGCHLD and restoring it. The restore comes before any
  // expectation is checked.
  const int16_t result = run(host);
  ::sigaction(SIGCHLD, &previous, nullptr);
  EXPECT_EQ(result, GetParam().expectedResult);
  EXPECT_TRUE(host.image().bytes == image.bytes);
  // The processed file exists on disk and the document is still unchanged. This proves that the
  // way the program ended decided the result.
  EXPECT_TRUE(fileExists(folder() + "/Unknown_Processed.ppm")) << "the program wrote its image";
}

// A crash is reported as kErrCannotLaunch. An inverting program whose end cannot be learnt gives
// kErrParam.
INSTANTIATE_TEST_SUITE_P(
    ProgramEnd, FilterWaitOutcomeTest,
    ::testing::Values(SWaitCase{"KilledBySignal", "crash", false, kErrCannotLaunch},
                      SWaitCase{"EndNotRetrievable", "invert", true, kErrParam}),
    [](const ::testing::TestParamInfo<SWaitCase>& info) { return std::string(info.param.name); });

TEST_F(FilterPluginTest, ShortProcessedImageKeepsTheRowsBeforeTheGap) {
  m_sandbox.setStandInMode("short");
  // Four pixels wide and three rows high, so the gap falls inside the third row.
  const SHostImage image = makePatternImage(kHostRGBMode, 8, 3, 4, 3);
  CFilterHost host(entry(), image);
  EXPECT_EQ(run(host), kErrRead);
  const SHostImage inverted = expectedAfterInvert(image);
  // Two rows of document bytes. These must hold inverted data while everything after them keeps
  // the original values.
  const uint64_t twoRows = 2 * image.rowBytes();
  EXPECT_TRUE(std::equal(inverted.bytes.begin(), inverted.bytes.begin() + twoRows, host.image().bytes.begin()));
  EXPECT_TRUE(std::equal(image.bytes.begin() + twoRows, image.bytes.end(), host.image().bytes.begin() + twoRows));
}

TEST_F(FilterPluginTest, ProcessedImageOfAnEarlierRunIsNeverRead) {
  CFilterHost first(entry(), makePatternImage(kHostRGBMode, 8, 3, 3, 2));
  ASSERT_EQ(run(first), 0);
  // The first run leaves a processed image in the folder for the second run to meet.
  ASSERT_TRUE(fileExists(folder() + "/Unknown_Processed.ppm"));

  m_sandbox.setStandInMode("none");
  const SHostImage image = makePatternImage(kHostRGBMode, 8, 3, 3, 2);
  CFilterHost second(entry(), image);
  // With no new output the second run must report kErrOpen. Reading the leftover file would have
  // replaced the document.
  EXPECT_EQ(run(second), kErrOpen);
  EXPECT_TRUE(second.image().bytes == image.bytes);
}

TEST_F(FilterPluginTest, LinkAtTheProcessedImagesPlaceIsRemovedBeforeTheRun) {
  CFilterHost first(entry(), makePatternImage(kHostRGBMode, 8, 3, 3, 2));
  ASSERT_EQ(run(first), 0);
  const std::string kept = m_sandbox.root() + "/kept.ppm";
  // Moves the real processed image out of the folder and puts a symbolic link to it in its place.
  ASSERT_EQ(::rename((folder() + "/Unknown_Processed.ppm").c_str(), kept.c_str()), 0);
  ASSERT_EQ(::symlink(kept.c_str(), (folder() + "/Unknown_Processed.ppm").c_str()), 0);

  m_sandbox.setStandInMode("none");
  const SHostImage image = makePatternImage(kHostRGBMode, 8, 3, 3, 2);
  CFilterHost second(entry(), image);
  // The link is removed, not followed, so the run finds no output.
  EXPECT_EQ(run(second), kErrOpen);
  EXPECT_TRUE(second.image().bytes == image.bytes);
  // Only the link goes. The file it pointed to survives.
  EXPECT_TRUE(fileExists(kept));
}

TEST_F(FilterPluginTest, ProcessedImagePlaceThatCannotBeClearedStopsTheRun) {
  ASSERT_EQ(::mkdir(folder().c_str(), 0700), 0);
  // A directory at the processed image's path cannot be removed as a file.
  ASSERT_EQ(::mkdir((folder() + "/Unknown_Processed.ppm").c_str(), 0700), 0);
  CFilterHost host(entry(), makePatternImage(kHostRGBMode, 8, 3, 3, 2));
  // The run stops with kErrParam before the program is started.
  EXPECT_EQ(run(host), kErrParam);
  EXPECT_FALSE(m_sandbox.standInRan());
}

// A stray file and a subfolder are planted before the first run.
TEST_F(FilterPluginTest, EachRunEmptiesTheFolderButKeepsSubfolders) {
  ASSERT_EQ(::mkdir(folder().c_str(), 0700), 0);
  ASSERT_EQ(::mkdir((folder() + "/sub").c_str(), 0700), 0);
  ASSERT_TRUE(writeWholeFile(folder() + "/old.txt", "old"));
  // The first run is a float run that leaves .pfm files. The second, 8-bit run must clear them
  // along with old.txt.
  CFilterHost first(entry(), makePatternImage(kHostRGB96Mode, 32, 3, 3, 2));
  ASSERT_EQ(run(first), 0);
  CFilterHost second(entry(), makePatternImage(kHostRGBMode, 8, 3, 3, 2));
  ASSERT_EQ(run(second), 0);
  // Only the second run's three files and the subfolder remain.
  EXPECT_EQ(folderEntries(folder()),
            (std::vector<std::string>{"Data.lif", "Unknown.ppm", "Unknown_Processed.ppm", "sub"}));
}

TEST_F(FilterPluginTest, ProgramMissingReportsAndClearsTheRequest) {
  ::unlink((m_sandbox.appFolder() + "/mireval").c_str());
  const SHostImage image = makePatternImage(kHostRGBMode, 8, 3, 3, 2);
  CFilterHost host(entry(), image);
  // kErrCannotLaunch is returned and the document is untouched.
  EXPECT_EQ(run(host), kErrCannotLaunch);
  EXPECT_TRUE(host.image().bytes == image.bytes);
  // The job file is written before the launch is tried.
  EXPECT_TRUE(fileExists(folder() + "/Data.lif"));
}

TEST_F(FilterPluginTest, EmptyApplicationPathIsNotSearchedFor) {
  // The empty value must not be treated as a folder, nor the bare program name searched for.
  m_sandbox.writeSettings("[General]\r\nApplicationPath=\r\nMaxImages=3\r\n");
  CFilterHost host(entry(), makePatternImage(kHostRGBMode, 8, 3, 3, 2));
  EXPECT_EQ(run(host), kErrCannotLaunch);
  EXPECT_FALSE(m_sandbox.standInRan());
}

TEST_F(FilterPluginTest, SettingsWithCrLfLineEndsFindTheProgram) {
  // The value already ends in a separator. The program path must still come out with a single
  // slash before mireval.
  m_sandbox.writeSettings("[General]\r\nApplicationPath=" + m_sandbox.appFolder() + "/\r\nMaxImages=3\r\n");
  CFilterHost host(entry(), makePatternImage(kHostRGBMode, 8, 3, 3, 2));
  EXPECT_EQ(run(host), 0);
  EXPECT_EQ(m_sandbox.standInArguments(0).front(), m_sandbox.appFolder() + "/mireval");
}

TEST_F(FilterPluginTest, UserAbortDuringExportDoesNotStartTheProgram) {
  SFilterOptions options;
  // The host reports a cancel once the first chunk has been handed over.
  options.abortAfterChunks = 1;
  // 2500 pixels wide, so a row needs three chunks and the abort falls within the first row.
  const SHostImage image = makePatternImage(kHostRGBMode, 8, 3, 2500, 2);
  CFilterHost host(entry(), image, options);
  EXPECT_EQ(run(host), kErrUserCanceled);
  EXPECT_EQ(host.inputRequests.size(), 1u);
  EXPECT_FALSE(m_sandbox.standInRan());
  EXPECT_FALSE(fileExists(folder() + "/Data.lif"));
  // The exchange file keeps its header and one chunk. With a maximum of 65535 each sample takes
  // two bytes, so 1000 pixels × 3 planes × 2 bytes = 6000.
  EXPECT_EQ(readWholeFile(folder() + "/Unknown.ppm").size(), std::string("P6\n2500\n2\n65535\n").size() + 6000);
}

TEST_F(FilterPluginTest, UserAbortDuringReadBackKeepsTheRowsWritten) {
  SFilterOptions options;
  // A 3000-pixel single row needs three chunks to export, so the cancel lands after the first
  // chunk read back.
  options.abortAfterChunks = 3 + 1;   // three chunks out, one back
  const SHostImage image = makePatternImage(kHostRGBMode, 8, 3, 3000, 1);
  CFilterHost host(entry(), image, options);
  EXPECT_EQ(run(host), kErrUserCanceled);
  const SHostImage inverted = expectedAfterInvert(image);
  // Pixel 999 is the last pixel of the first returned chunk and must be inverted.
  EXPECT_EQ(host.image().sample(999, 0, 2), inverted.sample(999, 0, 2));
  // Pixel 1000 starts the second chunk, which was never written back.
  EXPECT_EQ(host.image().sample(1000, 0, 0), image.sample(1000, 0, 0));
}

struct SPrepareCase {
  const char* name;
  int16_t mode;
  int16_t depth;
  int16_t planes;
  bool bigDocument;
  int16_t expected;
};

class FilterPrepareTest : public FilterPluginTest, public ::testing::WithParamInterface<SPrepareCase> {};

// Calls only the prepare selector, without the checks in run.
TEST_P(FilterPrepareTest, ChecksTheHostAndTheImage) {
  const SPrepareCase& c = GetParam();
  SFilterOptions options;
  options.bigDocument = c.bigDocument;
  CFilterHost host(entry(), makeHostImage(c.mode, c.depth, c.planes, 2, 2), options);
  EXPECT_EQ(host.call(kFilterSelectorPrepare), c.expected);
  // On success, buffer space is left at zero and the 32-bit coordinate flag is set to 1.
  if (c.expected == 0) {
    EXPECT_EQ(host.record().bufferSpace, 0);
    EXPECT_EQ(host.bigDocument().PluginUsing32BitCoordinates, 1);
  }
  // Locks must be balanced whether prepare succeeds or fails.
  EXPECT_EQ(host.handleLocks(), 0);
}

// Grey and 16-bit RGB are accepted. Two RGB planes, CMYK, Lab and 1-bit RGB are refused as
// unsupported. A host without the big-document record gets kErrParam.
INSTANTIATE_TEST_SUITE_P(
    Modes, FilterPrepareTest,
    ::testing::Values(SPrepareCase{"GreyOnePlane", kHostGrayScaleMode, 8, 1, true, 0},
                      SPrepareCase{"Rgb16", kHostRGB48Mode, 16, 3, true, 0},
                      SPrepareCase{"RgbTwoPlanes", kHostRGBMode, 8, 2, true, kErrUnsupportedMode},
                      SPrepareCase{"Cmyk", kHostCMYKMode, 8, 4, true, kErrUnsupportedMode},
                      SPrepareCase{"Lab", kHostLabMode, 8, 3, true, kErrUnsupportedMode},
                      SPrepareCase{"Rgb1Bit", kHostRGBMode, 1, 3, true, kErrUnsupportedMode},
                      SPrepareCase{"NoBigDocument", kHostRGBMode, 8, 3, false, kErrParam}),
    [](const ::testing::TestParamInfo<SPrepareCase>& info) { return std::string(info.param.name); });

TEST_F(FilterPluginTest, UnsupportedModeNeverReachesTheProgram) {
  CFilterHost host(entry(), makeHostImage(kHostCMYKMode, 8, 4, 2, 2));
  EXPECT_EQ(run(host), kErrUnsupportedMode);
  EXPECT_FALSE(m_sandbox.standInRan());
  // The refusal comes before the exchange folder is even created.
  EXPECT_FALSE(fileExists(folder()));
}

TEST_F(FilterPluginTest, ParametersSelectorOnlyLocksAndUnlocks) {
  CFilterHost host(entry(), makePatternImage(kHostRGBMode, 8, 3, 2, 2));
  EXPECT_EQ(host.call(kFilterSelectorParameters), 0);
  // The parameters call leaves a non-zero bufferSpace in the record.
  EXPECT_NE(host.record().bufferSpace, 0);
  EXPECT_EQ(host.handleLocks(), 0);
  EXPECT_EQ(host.parameterLocks(), 0);
  // A second call on the same record also succeeds and leaves no lock behind.
  EXPECT_EQ(host.call(kFilterSelectorParameters), 0);   // the same record again
  EXPECT_EQ(host.handleLocks(), 0);
}

TEST_F(FilterPluginTest, MissingPointersChangeNothing) {
  CFilterHost host(entry(), makePatternImage(kHostRGBMode, 8, 3, 2, 2));
  intptr_t data = 0;
  PluginMainProc main = entry();
  // Neither these calls nor the two below pass all three pointers.
  main(kFilterSelectorPrepare, &host.record(), &data, nullptr);
  main(kFilterSelectorAbout, &host.record(), &data, nullptr);
  // A marker value, so any write to the result would be seen.
  int16_t result = 0x55;
  main(kFilterSelectorPrepare, &host.record(), nullptr, &result);
  main(kFilterSelectorPrepare, nullptr, &data, &result);
  // Nothing is written to the data or the result, and the 32-bit flag below shows the record was
  // not touched either.
  EXPECT_EQ(data, 0);
  EXPECT_EQ(result, 0x55);
  EXPECT_EQ(host.bigDocument().PluginUsing32BitCoordinates, 0);
}

TEST_F(FilterPluginTest, AboutNeedsTheHostWindow) {
  CFilterHost host(entry(), makePatternImage(kHostRGBMode, 8, 3, 2, 2));
  // With the host window About succeeds, and without it About reports kErrParam.
  EXPECT_EQ(host.callAbout(true), 0);
  EXPECT_EQ(host.callAbout(false), kErrParam);
}

TEST_F(FilterPluginTest, WithoutHostHandleServicesTheRecordLivesInPlainMemory) {
  SFilterOptions options;
  options.hostHandles = false;
  const SHostImage image = makePatternImage(kHostRGBMode, 8, 3, 3, 2);
  CFilterHost host(entry(), image, options);
  // Calls runFilter directly, so the lock and descriptor checks in run are not applied here.
  EXPECT_EQ(host.runFilter(), 0);
  EXPECT_TRUE(host.image().bytes == expectedAfterInvert(image).bytes);
}

TEST_F(FilterPluginTest, HostWithoutAdvanceStateFailsTheExport) {
  SFilterOptions options;
  options.hasAdvanceState = false;
  CFilterHost host(entry(), makePatternImage(kHostRGBMode, 8, 3, 3, 2), options);
  // Fails with kErrParam before the job file is written or the program started.
  EXPECT_EQ(run(host), kErrParam);
  EXPECT_FALSE(m_sandbox.standInRan());
  EXPECT_FALSE(fileExists(folder() + "/Data.lif"));
}

TEST_F(FilterPluginTest, BrokenHostDataIsCaughtOnceAndCleanedUp) {
  SFilterOptions options;
  options.withoutRowBytes = true;
  CFilterHost host(entry(), makePatternImage(kHostRGBMode, 8, 3, 3, 2), options);
  // A row size missing from the host data is reported as kErrArgumentCheck and stops the run
  // before the launch.
  EXPECT_EQ(run(host), kErrArgumentCheck);
  EXPECT_FALSE(m_sandbox.standInRan());
}

TEST_F(FilterPluginTest, PlaneCountThatMatchesNeitherHostCountIsRefused) {
  SFilterOptions options;
  // Two layer planes against an image of four planes.
  options.layerPlanes = 2;
  CFilterHost host(entry(), makePatternImage(kHostRGBMode, 8, 4, 3, 2), options);
  EXPECT_EQ(run(host), kErrParam);
  EXPECT_FALSE(m_sandbox.standInRan());
}

TEST_F(FilterPluginTest, ExchangeFolderThatIsALinkIsRefused) {
  const std::string elsewhere = m_sandbox.root() + "/elsewhere";
  ASSERT_EQ(::mkdir(elsewhere.c_str(), 0700), 0);
  ASSERT_TRUE(writeWholeFile(elsewhere + "/precious.txt", "keep"));
  // The exchange folder path is made a symbolic link to a folder holding a file that must survive.
  ASSERT_EQ(::symlink(elsewhere.c_str(), folder().c_str()), 0);
  CFilterHost host(entry(), makePatternImage(kHostRGBMode, 8, 3, 3, 2));
  EXPECT_EQ(run(host), kErrParam);
  // Not being emptied shows the link was never followed.
  EXPECT_EQ(folderEntries(elsewhere), std::vector<std::string>{"precious.txt"});
  EXPECT_FALSE(m_sandbox.standInRan());
}

TEST_F(FilterPluginTest, PathTooLongForTheRecordIsRefusedNotCut) {
  std::string deep = m_sandbox.temp();
  // Adds "/d" levels until the processed image's path, a 36-character suffix, reaches 260
  // characters. That leaves the folder at 224 or 225 characters.
  while (deep.size() + std::string("/mirevalfilter/Unknown_Processed.ppm").size() < 260) {
    deep += "/d";
    ASSERT_EQ(::mkdir(deep.c_str(), 0700), 0);
  }
  // The 26-character exchange image suffix still fits, so only the processed path is too long. At
  // 225, 225 + 26 = 251.
  ASSERT_LT(deep.size() + std::string("/mirevalfilter/Unknown.ppm").size(), 260u);
  ::setenv("TMPDIR", deep.c_str(), 1);
  const SHostImage image = makePatternImage(kHostRGBMode, 8, 3, 3, 2);
  CFilterHost host(entry(), image);
  EXPECT_EQ(run(host), kErrParam);
  // The refusal comes before anything is written into the folder.
  EXPECT_EQ(folderEntries(deep + "/mirevalfilter"), std::vector<std::string>{});
  EXPECT_FALSE(m_sandbox.standInRan());
}

TEST_F(FilterPluginTest, ExchangeFolderIsPrivateToTheUser) {
  CFilterHost host(entry(), makePatternImage(kHostRGBMode, 8, 3, 3, 2));
  ASSERT_EQ(run(host), 0);
  struct stat info;
  // lstat, so that a link at the folder's place would be checked itself and not its target.
  ASSERT_EQ(::lstat(folder().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

}  // namespace
