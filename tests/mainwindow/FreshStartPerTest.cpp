// When this program runs whole in one process, every test starts as in a
// process of its own: with an empty home folder (no settings, statistics or
// dialog choices an earlier test's window stored) and the engine's settings
// at their start values (an earlier test may have switched off the save
// question, as closing after a plug-in export does).
#include "../GUI/GuiTestEnvironment.h"

#include "engine/MP_State.h"

#include <gtest/gtest.h>

namespace {

class CFreshStartPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        GuiTest::useNewHome();
        MP_ResetSettings();
    }
};

const bool g_registered =
    (::testing::UnitTest::GetInstance()->listeners().Append(new CFreshStartPerTest), true);

}  // namespace
