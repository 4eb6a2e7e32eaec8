// The plug-ins' settings reader and the lookup of the program's folder.

#include <gtest/gtest.h>

#include <string>

#include "Sandbox.h"
#include "common/IniFile.h"
#include "common/ProgramLaunch.h"

namespace {

// The expected folder, when one is found, always ends in a separator.
struct SSettingsCase {
  const char* name;
  std::string content;
  const char* folder;   // nullptr: no usable folder
};

// Twenty keys come first, so ApplicationPath is the twenty-first entry and falls beyond what the
// reader keeps.
std::string twentyKeys() {
  std::string text = "[General]\n";
  for (int i = 0; i < 20; ++i) {
    text += "Key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  }
  return text + "ApplicationPath=/opt/late\n";
}

// A final line without a line end is dropped: ApplicationPath is found only when a later line
// follows it. Section and key names are case-sensitive and trimmed of blanks and tabs. The value
// may hold '=' and blanks, and it must be absolute and non-empty. The extra line ends push a file
// over the reader's size limit.
const SSettingsCase kSettingsCases[] = {
    {"LineFeeds", "[General]\nApplicationPath=/opt/app\nMaxImages=3\n", "/opt/app/"},
    {"CrLf", "[General]\r\nApplicationPath=/opt/app\r\nMaxImages=3\r\n", "/opt/app/"},
    {"LastLineEndedWithoutMaxImagesEnd", "[General]\r\nApplicationPath=/opt/app\r\nMaxImages=3", "/opt/app/"},
    {"LastLineWithoutEnd", "[General]\nApplicationPath=/opt/app", nullptr},
    {"BlanksAndTabsTrimmed", "[ General ]\n \tApplicationPath \t=\t /opt/app \t\n", "/opt/app/"},
    {"TrailingSeparatorKept", "[General]\nApplicationPath=/opt/app/\n", "/opt/app/"},
    {"ValueWithEquals", "[General]\nApplicationPath=/opt/a=b\n", "/opt/a=b/"},
    {"BlankInFolder", "[General]\nApplicationPath=/opt/My App\n", "/opt/My App/"},
    {"KeyIsCaseSensitive", "[General]\napplicationpath=/opt/app\n", nullptr},
    {"SectionIsCaseSensitive", "[general]\nApplicationPath=/opt/app\n", nullptr},
    {"KeyInAnotherSection", "[Other]\nApplicationPath=/opt/other\n[General]\nMaxImages=3\n", nullptr},
    {"KeyAfterTheNextSection", "[General]\nMaxImages=3\n[Other]\nApplicationPath=/opt/other\n", nullptr},
    {"EmptyValue", "[General]\nApplicationPath=\n", nullptr},
    {"RelativeValue", "[General]\nApplicationPath=opt/app\n", nullptr},
    {"OnlyTheFirstSixteenEntries", twentyKeys(), nullptr},
    {"EmptyFile", "", nullptr},
    {"TooLarge", "[General]\nApplicationPath=/opt/app\n" + std::string(1023, '\n'), nullptr},
};

class SettingsReaderTest : public ::testing::TestWithParam<SSettingsCase> {};

TEST_P(SettingsReaderTest, FindsTheProgramFolder) {
  CPluginSandbox sandbox;
  ASSERT_TRUE(sandbox.valid());
  sandbox.writeSettings(GetParam().content);
  CIniFile reader;
  // Pre-filled so that a failed lookup can be seen to clear the output.
  std::string folder = "stale";
  const bool found = readApplicationPath(reader, folder);
  if (GetParam().folder == nullptr) {
    EXPECT_FALSE(found);
    EXPECT_EQ(folder, "");
  } else {
    EXPECT_TRUE(found);
    EXPECT_EQ(folder, GetParam().folder);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsReaderTest, ::testing::ValuesIn(kSettingsCases),
                         [](const ::testing::TestParamInfo<SSettingsCase>& info) {
                           return std::string(info.param.name);
                         });

// Fails with no settings file, and again once HOME is unset while a file is present.
TEST(SettingsReaderTest, MissingFileOrHomeFindsNothing) {
  CPluginSandbox sandbox;
  ASSERT_TRUE(sandbox.valid());
  CIniFile reader;
  std::string folder;
  EXPECT_FALSE(readApplicationPath(reader, folder));
  sandbox.writeSettings("[General]\nApplicationPath=/opt/app\n");
  ::unsetenv("HOME");
  EXPECT_FALSE(readApplicationPath(reader, folder));
}

TEST(SettingsReaderTest, ReaderKeepsSixteenEntriesAndRefusesNullArguments) {
  CPluginSandbox sandbox;
  ASSERT_TRUE(sandbox.valid());
  sandbox.writeSettings(twentyKeys());
  CIniFile reader;
  ASSERT_TRUE(reader.load(sandbox.settingsPath().c_str()));
  // Key14 is the last key kept and Key15 is already cut off, while the count reports sixteen.
  EXPECT_EQ(reader.entryCount(), 16u);
  EXPECT_STREQ(reader.value("General", "Key14", "none"), "14");
  EXPECT_STREQ(reader.value("General", "Key15", "none"), "none");
  // A null section, a null path and a lookup on a reader that was never loaded each throw EError.
  EXPECT_THROW(reader.value(nullptr, "Key1", nullptr), EError);
  EXPECT_THROW(reader.load(nullptr), EError);
  CIniFile empty;
  EXPECT_THROW(empty.value("General", "Key1", nullptr), EError);
}

TEST(SettingsReaderTest, ProgramPathIsTheFolderAndTheExecutable) {
  CPluginSandbox sandbox;
  ASSERT_TRUE(sandbox.valid());
  sandbox.writeSettings("[General]\r\nApplicationPath=/opt/Mireval app\r\n");
  CIniFile reader;
  std::string program;
  ASSERT_TRUE(findMainProgram(reader, program));
  // The folder, with its blank intact, is joined with the executable name.
  EXPECT_EQ(program, "/opt/Mireval app/mireval");
  // A folder of 261 characters makes the program path too long. The search then fails and a launch
  // reports kErrCannotLaunch.
  sandbox.writeSettings("[General]\nApplicationPath=/" + std::string(260, 'a') + "\n");
  EXPECT_FALSE(findMainProgram(reader, program));
  EXPECT_EQ(launchMainProgram(reader, "/tmp/x.ppm"), kErrCannotLaunch);
}

}  // namespace
