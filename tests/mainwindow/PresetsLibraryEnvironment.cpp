// The main window's tests build the window without the program folder: a
// missing preset library is printed instead of ending the test program.
#include "mainwindow/MainWindowPresetsHost.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

void printNoPresets(const QString& title, const QString& text)
{
    std::printf("%s: %s\n", qPrintable(title), qPrintable(text));
}

class PresetsLibraryEnvironment : public ::testing::Environment {
public:
    void SetUp() override { setFatalNoPresetsHook(&printNoPresets); }
    void TearDown() override { setFatalNoPresetsHook(nullptr); }
};

const auto* const g_environment =
    ::testing::AddGlobalTestEnvironment(new PresetsLibraryEnvironment);

}  // namespace
