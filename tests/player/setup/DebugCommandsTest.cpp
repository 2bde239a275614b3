// The debug console's command table: exact matching, the effect of each command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/RecordingDesktop.h"
#include "player/setup/DebugCommands.h"

namespace {

// One command row: the text typed, the target labels recorded in call order, the texts of message
// boxes shown, the desktop commands started, and whether the program ends.
struct CommandCase {
  const char* name;
  QString text;
  std::vector<std::string> effects;  // targets called, in order
  QStringList messages;
  QStringList started;
  bool ends;
};

class DebugCommandTest : public testing::TestWithParam<CommandCase> {};

TEST_P(DebugCommandTest, RunsExactlyTheEffectOfItsCommand) {
  const CommandCase& c = GetParam();
  platform::ScopedRecordingDesktop desktop;
  std::vector<std::string> effects;
  player::DebugTargets targets;
  // record returns a callback that appends its label, and each DebugTargets member gets one, so
  // both which targets were called and their order show in effects.
  const auto record = [&effects](const char* what) {
    return [&effects, what] { effects.push_back(what); };
  };
  // The label recorded depends on ProgramEnded at call time, so ending before hiding would show as
  // hide-player-after-end and fail the Close row.
  targets.hidePlayerWindow = [&] {
    // The window is hidden before the program ends.
    effects.push_back(desktop->ProgramEnded() ? "hide-player-after-end" : "hide-player");
  };
  targets.hideBanner = record("hide-banner");
  targets.showBanner = record("show-banner");
  targets.showAbout = record("show-about");
  targets.showSetup = record("show-setup");

  // The result must be false exactly when the program ended.
  const bool goesOn = player::RunDebugCommand(c.text, targets);

  EXPECT_EQ(effects, c.effects);
  QStringList messages;
  // Every message box must have no icon and the same fixed title; only the texts are compared with
  // the row.
  for (const auto& message : desktop->messages) {
    EXPECT_EQ(message.icon, platform::MessageIcon::None);
    EXPECT_EQ(message.title, "Plyvanto");
    messages.append(message.text);
  }
  EXPECT_EQ(messages, c.messages);
  EXPECT_EQ(desktop->startedCommands, c.started);
  EXPECT_EQ(desktop->ProgramEnded(), c.ends);
  EXPECT_EQ(goesOn, !c.ends);
}

const QString kDebugVersion = QStringLiteral("Debug: Version 1.0");

// Terminate ends without hiding and Close hides, then ends. Empty text shows the debug version
// message just as show.debugversion does. Every text not listed does nothing and lets the console
// go on.
const CommandCase kCases[] = {
    {"Terminate", "terminate.application", {}, {}, {}, true},
    {"Close", "close.application", {"hide-player"}, {}, {}, true},
    {"HideAd", "hide.ad", {"hide-banner"}, {}, {}, false},
    {"ShowAd", "show.ad", {"show-banner"}, {}, {}, false},
    {"ShowCopyright", "show.copyright", {"show-about"}, {}, {}, false},
    {"ShowSetup", "show.setup", {"show-setup"}, {}, {}, false},
    {"RunExplorer", "run.explorer", {}, {}, {"explorer"}, false},
    {"ShowPvo", "show.pvo", {}, {"PVO File format: Version 1.0"}, {}, false},
    {"ShowDebugVersion", "show.debugversion", {}, {kDebugVersion}, {}, false},
    {"Empty", "", {}, {kDebugVersion}, {}, false},
    // Only the exact texts are commands.
    {"OtherCase", "Hide.Ad", {}, {}, {}, false},
    {"TrailingBlank", "hide.ad ", {}, {}, {}, false},
    {"LeadingBlank", " show.setup", {}, {}, {}, false},
    {"BlankForPoint", "hide ad", {}, {}, {}, false},
    {"OneBlank", " ", {}, {}, {}, false},
    {"UpperTerminate", "TERMINATE.APPLICATION", {}, {}, {}, false},
    {"Unknown", "format.c", {}, {}, {}, false},
};

INSTANTIATE_TEST_SUITE_P(Table, DebugCommandTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CommandCase>& param) { return std::string(param.param.name); });

}  // namespace
