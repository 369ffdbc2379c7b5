#include "EditorTestHelpers.h"

namespace
{
/** Every editor that a test opens keeps its settings file below the test's HOME: as root the
    all-users file would otherwise land in the machine's system folders. */
struct TestSettingsEnvironment : ::testing::Environment
{
    void SetUp() override { DazazizidAudioProcessorEditor::settingsOptions = testSettingsOptions; }
};

[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment (new TestSettingsEnvironment);
} // namespace
