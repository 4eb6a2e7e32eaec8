// The export plug-in driven through the test host: the shared table of
// selector paths, then the selectors one by one.

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "ExportCases.h"
#include "ExportHost.h"
#include "PluginLibrary.h"
#include "Sandbox.h"

namespace {

class ExportPathTest : public ::testing::TestWithParam<SExportCase> {};

// Each mismatch is reported as its own failure, so one run lists all of them for the row.
TEST_P(ExportPathTest, SelectorPath) {
  for (const std::string& failure : runExportCase(GetParam(), MP_TEST_EXPORT_PLUGIN, MP_TEST_STANDIN)) {
    ADD_FAILURE() << failure;
  }
}

// Instances are named after each case's name field, so those names must be unique valid test
// identifiers.
INSTANTIATE_TEST_SUITE_P(Table, ExportPathTest, ::testing::ValuesIn(exportCases()),
                         [](const ::testing::TestParamInfo<SExportCase>& info) { return info.param.name; });

class ExportPluginTest : public ::testing::Test {
protected:
  // If the sandbox is invalid or the library fails to load, the test stops here before the program
  // is installed.
  void SetUp() override {
    ASSERT_TRUE(m_sandbox.valid());
    ASSERT_TRUE(m_library.load(MP_TEST_EXPORT_PLUGIN)) << m_library.error();
    m_sandbox.installProgram(MP_TEST_STANDIN);
  }

  std::string folder() const { return m_sandbox.temp() + "/MirevalImport"; }

  // Exports and, when the program was started, waits for it to record its
  // arguments, so that no program outlives the test's sandbox.
  int16_t exportAndWait(CExportHost& host) {
    const int16_t result = host.runExport();
    if (result == 0) {
      // Waits, with a limit of 5000, for the program to log its arguments and expects exactly two.
      // The log is then removed, so a second export in the same test waits for its own record.
      EXPECT_EQ(m_sandbox.standInArguments(5000).size(), 2u);
      ::unlink(m_sandbox.logPath().c_str());
    }
    return result;
  }

  CPluginSandbox m_sandbox;
  CPluginLibrary m_library;
  SHostImage m_image = makePatternImage(kHostRGBMode, 8, 3, 4, 3);
};

TEST_F(ExportPluginTest, MissingDataPointerChangesNothing) {
  CExportHost host(m_library.entry(), m_image);
  // With no data pointer, every selector from 0 to 5 returns the same code. None of them allocates
  // the data handle, turns on 32-bit coordinates or creates the folder.
  for (int16_t selector : {0, 1, 2, 3, 4, 5}) {
    EXPECT_EQ(host.callWithoutData(selector), 0x7777) << selector;
  }
  EXPECT_EQ(host.data(), 0);
  EXPECT_EQ(host.record().PluginUsing32BitCoordinates, 0);
  EXPECT_FALSE(fileExists(folder()));
}

TEST_F(ExportPluginTest, UnknownSelectorLocksAndUnlocksTheRecord) {
  CExportHost host(m_library.entry(), m_image);
  // Selector 5 is not one the plug-in acts on, yet it returns 0, still allocates the data handle
  // and leaves no handle locked.
  EXPECT_EQ(host.call(5), 0);
  EXPECT_NE(host.data(), 0);
  EXPECT_EQ(host.handleLocks(), 0);
}

TEST_F(ExportPluginTest, ContinueIsAnErrorAndLeavesNoRequest) {
  CExportHost host(m_library.entry(), m_image);
  host.record().theRect32 = HostRect32{1, 2, 3, 4};
  // Continue is refused with kErrParam, and the preset rectangle is zeroed, so no further region
  // is requested.
  EXPECT_EQ(host.call(kExportSelectorContinue), kErrParam);
  const HostRect32& rect = host.record().theRect32;
  EXPECT_TRUE(rect.top == 0 && rect.left == 0 && rect.bottom == 0 && rect.right == 0);
  EXPECT_EQ(host.handleLocks(), 0);
}

TEST_F(ExportPluginTest, PrepareLimitsTheHostsDataSize) {
  // An offer of 1000000 is cut to 524288, and an offer of 100000 is kept as it is. Prepare also
  // turns on 32-bit coordinates.
  for (const auto& [offered, kept] : {std::pair<int32_t, int32_t>{1000000, 524288}, {100000, 100000}}) {
    SExportOptions options;
    options.maxData = offered;
    CExportHost host(m_library.entry(), m_image, options);
    EXPECT_EQ(host.call(kExportSelectorPrepare), 0);
    EXPECT_EQ(host.record().maxData, kept);
    EXPECT_EQ(host.record().PluginUsing32BitCoordinates, 1);
  }
}

TEST_F(ExportPluginTest, PrepareOnAHostWithout32BitCoordinatesFailsEvenForRgb) {
  SExportOptions options;
  options.supports32BitCoordinates = false;
  CExportHost host(m_library.entry(), m_image, options);
  // Without 32-bit coordinate support, prepare fails even for an RGB image and leaves the flag at
  // 0.
  EXPECT_EQ(host.call(kExportSelectorPrepare), kErrParam);
  EXPECT_EQ(host.record().PluginUsing32BitCoordinates, 0);
}

TEST_F(ExportPluginTest, SecondExportReusesTheRecordAndEmptiesTheFolder) {
  SExportOptions first;
  first.documentName = "First.tif";
  CExportHost host(m_library.entry(), m_image, first);
  ASSERT_EQ(exportAndWait(host), 0);
  // The handle is kept so the test can check that the second export reuses the same record data.
  const intptr_t handle = host.data();
  // The subfolder and its file show that clearing the folder removes plain files but leaves
  // subfolders and their contents.
  ASSERT_EQ(::mkdir((folder() + "/sub").c_str(), 0700), 0);
  ASSERT_TRUE(writeWholeFile(folder() + "/sub/inside.txt", "x"));

  const std::string second = "Second.tif";
  // The record's filename is length-prefixed: byte 0 holds the length and the characters follow
  // with no terminator.
  host.record().filename[0] = static_cast<uint8_t>(second.size());
  std::copy(second.begin(), second.end(), host.record().filename + 1);
  ASSERT_EQ(exportAndWait(host), 0);
  EXPECT_EQ(host.data(), handle);
  // First.ppm is gone; only the new export and the subfolder remain.
  EXPECT_EQ(folderEntries(folder()), (std::vector<std::string>{"Second.ppm", "sub"}));
  EXPECT_TRUE(fileExists(folder() + "/sub/inside.txt"));
}

TEST_F(ExportPluginTest, AboutNeedsTheHostWindowAndLeavesTheRecordAlone) {
  CExportHost host(m_library.entry(), m_image);
  // About succeeds only when a host window is given, and never allocates the data handle.
  EXPECT_EQ(host.callAbout(true), 0);
  EXPECT_EQ(host.callAbout(false), kErrParam);
  EXPECT_EQ(host.data(), 0);
}

TEST_F(ExportPluginTest, ExchangeFolderThatIsALinkIsRefused) {
  const std::string elsewhere = m_sandbox.root() + "/elsewhere";
  ASSERT_EQ(::mkdir(elsewhere.c_str(), 0700), 0);
  ASSERT_TRUE(writeWholeFile(elsewhere + "/precious.txt", "keep"));
  // The exchange folder path is a symbolic link to another folder. The export must refuse it and
  // leave the linked folder's file alone.
  ASSERT_EQ(::symlink(elsewhere.c_str(), folder().c_str()), 0);
  CExportHost host(m_library.entry(), m_image);
  EXPECT_EQ(host.runExport(), kErrParam);
  EXPECT_EQ(folderEntries(elsewhere), std::vector<std::string>{"precious.txt"});
}

TEST_F(ExportPluginTest, PlainFileNamedLikeTheFolderIsRefused) {
  ASSERT_TRUE(writeWholeFile(folder(), "not a folder"));
  CExportHost host(m_library.entry(), m_image);
  EXPECT_EQ(host.runExport(), kErrParam);
  // The file named like the folder keeps its 12 bytes.
  EXPECT_EQ(readWholeFile(folder()).size(), 12u);
}

TEST_F(ExportPluginTest, ExchangeFolderIsMadePrivateAndOnlyPlainFilesAreRemoved) {
  // The folder starts at 0755 and already holds a symlink and a named pipe. The export narrows it
  // to 0700 and removes neither, because only plain files are cleared.
  ASSERT_EQ(::mkdir(folder().c_str(), 0755), 0);
  const std::string outside = m_sandbox.root() + "/outside.txt";
  ASSERT_TRUE(writeWholeFile(outside, "keep"));
  ASSERT_EQ(::symlink(outside.c_str(), (folder() + "/link").c_str()), 0);
  ASSERT_EQ(::mkfifo((folder() + "/pipe").c_str(), 0600), 0);
  CExportHost host(m_library.entry(), m_image);
  ASSERT_EQ(exportAndWait(host), 0);
  struct stat info;
  ASSERT_EQ(::lstat(folder().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(folderEntries(folder()), (std::vector<std::string>{"Untitled-1.ppm", "link", "pipe"}));
  EXPECT_EQ(readWholeFile(outside).size(), 4u);
}

TEST_F(ExportPluginTest, ExchangeFileThatIsALinkIsNotWrittenThrough) {
  ASSERT_EQ(::mkdir(folder().c_str(), 0700), 0);
  const std::string outside = m_sandbox.root() + "/outside.txt";
  ASSERT_TRUE(writeWholeFile(outside, "keep"));
  // A link at the exact output name makes the open fail with kErrOpen. The linked file keeps its 4
  // bytes, and the program never starts.
  ASSERT_EQ(::symlink(outside.c_str(), (folder() + "/Untitled-1.ppm").c_str()), 0);
  CExportHost host(m_library.entry(), m_image);
  EXPECT_EQ(host.runExport(), kErrOpen);
  EXPECT_EQ(readWholeFile(outside).size(), 4u);
  EXPECT_FALSE(m_sandbox.standInRan());
}

TEST_F(ExportPluginTest, PathTooLongForTheRecordIsRefusedNotCut) {
  std::string deep = m_sandbox.temp();
  // Ten-letter folders are nested until the path reaches 240 characters, and TMPDIR points there
  // so the exchange folder lands beneath it. With a 40-character document name the full path no
  // longer fits the record, so the export is refused: no file is written and the program never
  // runs.
  while (deep.size() < 240) {
    deep += "/abcdefghij";
    ASSERT_EQ(::mkdir(deep.c_str(), 0700), 0);
  }
  ::setenv("TMPDIR", deep.c_str(), 1);
  SExportOptions options;
  options.documentName = std::string(40, 'n');
  CExportHost host(m_library.entry(), m_image, options);
  EXPECT_EQ(host.runExport(), kErrParam);
  EXPECT_EQ(folderEntries(deep + "/MirevalImport"), std::vector<std::string>{});
  EXPECT_FALSE(m_sandbox.standInRan());
}

}  // namespace
