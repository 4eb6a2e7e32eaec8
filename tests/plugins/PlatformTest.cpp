// The plug-ins' platform layer: folders from the environment, private
// exchange folders, file access without following links, process start.

#include <gtest/gtest.h>

#include <chrono>
#include <sys/stat.h>
#include <unistd.h>

#include "Sandbox.h"
#include "common/HostInterface.h"
#include "common/PluginPaths.h"
#include "platform/PlatformFiles.h"
#include "platform/PlatformFolders.h"
#include "platform/PlatformProcess.h"

namespace {

TEST(PlatformTest, TemporaryFolderComesFromTheEnvironment) {
  CPluginSandbox sandbox;
  ASSERT_TRUE(sandbox.valid());
  std::string folder;
  ASSERT_TRUE(pluginTempFolder(folder));
  // An absolute TMPDIR is used as given, with a separator added.
  EXPECT_EQ(folder, sandbox.temp() + "/");
  ::setenv("TMPDIR", "relative/tmp", 1);
  ASSERT_TRUE(pluginTempFolder(folder));
  // A relative TMPDIR is ignored in favour of /tmp/.
  EXPECT_EQ(folder, "/tmp/");
  ::setenv("TMPDIR", ("/" + std::string(259, 't')).c_str(), 1);
  // An absolute TMPDIR that is too long fails and clears the output instead of using a fallback.
  EXPECT_FALSE(pluginTempFolder(folder));
  EXPECT_EQ(folder, "");
}

TEST(PlatformTest, PathRoutines) {
  // An empty path gets no separator. Otherwise a separator is added once and never doubled.
  EXPECT_EQ(withTrailingSeparator(""), "");
  EXPECT_EQ(withTrailingSeparator("/a"), "/a/");
  EXPECT_EQ(withTrailingSeparator("/a/"), "/a/");
  EXPECT_EQ(withoutTrailingSeparator("/a/"), "/a");
  EXPECT_EQ(joinPluginPath("/a", "b"), "/a/b");
  EXPECT_THROW(pluginPathExists(""), EError);
  char field[8];
  // An 8-byte field holds seven characters and the terminator.
  EXPECT_TRUE(copyPluginPath(field, sizeof field, "/abcdef"));
  EXPECT_STREQ(field, "/abcdef");
  EXPECT_FALSE(copyPluginPath(field, sizeof field, "/abcdefg"));
  // Eight characters do not fit, so the field is left empty rather than cut.
  EXPECT_STREQ(field, "");
}

TEST(PlatformTest, FolderOfAnotherKindIsNotMadePrivate) {
  CPluginSandbox sandbox;
  ASSERT_TRUE(sandbox.valid());
  const std::string target = sandbox.root() + "/target";
  ASSERT_EQ(::mkdir(target.c_str(), 0755), 0);
  const std::string link = sandbox.root() + "/link";
  ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
  // A link to a folder is refused.
  EXPECT_FALSE(platformMakeFolderPrivate(link));
  const std::string foreign = sandbox.root() + "/foreign";
  ASSERT_EQ(::mkdir(foreign.c_str(), 0755), 0);
  // The other-owner case can only be set up when running as root, and is skipped when chown fails.
  if (::geteuid() == 0 && ::chown(foreign.c_str(), 65534, 65534) == 0) {
    EXPECT_FALSE(platformMakeFolderPrivate(foreign));   // not the user's own
  }
  // Only the folder itself is narrowed from 0755 to 0700.
  EXPECT_TRUE(platformMakeFolderPrivate(target));
  struct stat info;
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(PlatformTest, FilesAreOpenedOnlyWhenPlainAndNeverThroughALink) {
  CPluginSandbox sandbox;
  ASSERT_TRUE(sandbox.valid());
  const std::string plain = sandbox.root() + "/plain";
  ASSERT_TRUE(writeWholeFile(plain, "12345"));
  const std::string link = sandbox.root() + "/link";
  ASSERT_EQ(::symlink(plain.c_str(), link.c_str()), 0);
  const std::string pipe = sandbox.root() + "/pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);

  int file = -1;
  ASSERT_TRUE(openPluginFile(file, plain, false, false));
  EXPECT_EQ(pluginFileLength(file), 5);
  char bytes[6] = {};
  EXPECT_TRUE(readPluginFile(file, bytes, 5));
  // After all five bytes are read, one more byte is reported as a failure.
  EXPECT_FALSE(readPluginFile(file, bytes, 1));
  EXPECT_TRUE(closePluginFile(file));
  // Closing resets the descriptor, so a second close does nothing and succeeds.
  EXPECT_EQ(file, -1);
  EXPECT_TRUE(closePluginFile(file));
  // Reading through a closed descriptor throws instead of returning false.
  EXPECT_THROW(readPluginFile(file, bytes, 1), EError);

  EXPECT_FALSE(openPluginFile(file, link, true, true));
  // The pipe has no writer, so opening it would normally wait. The refusal returns at once.
  EXPECT_FALSE(openPluginFile(file, pipe, false, false));   // does not block either
  EXPECT_EQ(file, -1);
  // The plain file still holds its five bytes after the refused open through the link.
  EXPECT_EQ(readWholeFile(plain).size(), 5u);
}

TEST(PlatformTest, ProgramsStartFromAnArgumentArrayOnly) {
  CPluginSandbox sandbox;
  ASSERT_TRUE(sandbox.valid());
  sandbox.installProgram(MP_TEST_STANDIN);
  const std::string program = sandbox.appFolder() + "/mireval";
  // A blank and a semicolon would split the text or run a second command if it passed through a
  // shell.
  const std::string argument = "a b; touch " + sandbox.root() + "/injected";
  ASSERT_TRUE(platformStartDetached(program, {argument}));
  // The argument arrives as one element, and no file was created by it.
  EXPECT_EQ(sandbox.standInArguments(5000), (std::vector<std::string>{program, argument}));
  EXPECT_FALSE(fileExists(sandbox.root() + "/injected"));
  EXPECT_FALSE(platformStartDetached(sandbox.appFolder() + "/missing", {"x"}));
  // A bare program name is not looked up in the search path.
  EXPECT_FALSE(platformStartDetached("mireval_standin", {"x"}));   // no search of the system path
  int id = -1;
  EXPECT_FALSE(platformStartProcess(sandbox.appFolder() + "/missing", {"x"}, id));
}

TEST(PlatformTest, WaitPollsUntilTheChildHasEnded) {
  CPluginSandbox sandbox;
  ASSERT_TRUE(sandbox.valid());
  int id = -1;
  // The child sleeps 0.25 seconds.
  ASSERT_TRUE(platformStartProcess("/bin/sleep", {"0.25"}, id));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(platformWaitForProcess(id, 100), EProcessEnd::Exited);
  const auto waited = std::chrono::steady_clock::now() - start;
  // The wait lasts at least as long as the child runs, so 100 does not cut it short.
  EXPECT_GE(waited, std::chrono::milliseconds(250));
  EXPECT_LT(waited, std::chrono::milliseconds(2000));
  // Asking about a child that has already been reaped returns true at once.
  EXPECT_TRUE(platformProcessEnded(id));   // already reaped: never hangs
}

}  // namespace
