// Every plug-in test runs with HOME and TMPDIR in a throw-away folder, so no
// test can reach the real home or temporary folder even outside a sandbox.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ftw.h>
#include <string>
#include <sys/stat.h>

namespace {

int removeEntry(const char* path, const struct stat*, int, struct FTW*) {
  return ::remove(path);
}

class CPluginTestEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    char pattern[] = "/tmp/mpplugintests-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    m_root = pattern;
    const std::string home = m_root + "/home";
    const std::string temp = m_root + "/tmp";
    ASSERT_EQ(::mkdir(home.c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(temp.c_str(), 0700), 0);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("TMPDIR", temp.c_str(), 1);
  }

  void TearDown() override {
    if (!m_root.empty()) {
      ::nftw(m_root.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    }
  }

private:
  std::string m_root;
};

const ::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new CPluginTestEnvironment);

}  // namespace
