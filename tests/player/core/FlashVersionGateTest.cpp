/*
 * Checks CheckFlashVersion. When options/ignoreversion.pvo exists it never reads the version.
 * Otherwise a version below 0x70000 ends the program and starts the needplayer file from the
 * program folder if that file is present. The version reader is a lambda that counts its calls,
 * and no message is ever shown.
 */
#include "player/core/FlashVersionGate.h"

#include <gtest/gtest.h>

#include "platform/RecordingDesktop.h"
#include "tests/player/core/CaseName.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::TempFolder;

struct GateCase {
  const char* label;
  // Cases place the boundary at 0x70000: 0x6FFFF and 0 end, while 0x70000 and above pass.
  int version;
  bool ignoreVersionMarker;
  bool needPlayerPresent;
  bool ends;
  bool startsNeedPlayer;
};

std::ostream& operator<<(std::ostream& out, const GateCase& c) { return out << c.label; }

class FlashVersionGate : public ::testing::TestWithParam<GateCase> {};

TEST_P(FlashVersionGate, EndsOnlyBelowSevenWithoutTheMarker) {
  const GateCase& c = GetParam();
  TempFolder folder;
  if (c.ignoreVersionMarker) folder.write("options/ignoreversion.pvo", "");
  // The file is not made executable; in these cases its presence alone decides whether it is
  // started.
  if (c.needPlayerPresent) folder.write("needplayer", "#!/bin/sh\n");
  platform::RecordingDesktop desktop;
  int versionReads = 0;

  // The reader counts calls so the test can check how often the version was read.
  player::CheckFlashVersion(folder.path(), [&] { ++versionReads; return c.version; }, desktop);

  EXPECT_EQ(desktop.ProgramEnded(), c.ends);
  if (c.startsNeedPlayer) {
    EXPECT_EQ(desktop.startedCommands, QStringList{QString::fromStdString(folder.file("needplayer"))});
  } else {
    EXPECT_TRUE(desktop.startedCommands.isEmpty());
  }
  // With the marker the version is never asked for.
  EXPECT_EQ(versionReads, c.ignoreVersionMarker ? 0 : 1);
  // Ending, with or without the prompt, happens without a message box.
  EXPECT_TRUE(desktop.messages.isEmpty());
}

const GateCase kGateCases[] = {
    {"JustBelowSevenEnds", 0x6FFFF, false, true, true, true},
    {"SevenPasses", 0x70000, false, true, false, false},
    {"EightPasses", 0x80000, false, true, false, false},
    {"OldWithoutPromptEndsSilently", 0x60000, false, false, true, false},
    {"ZeroEnds", 0, false, true, true, true},
    {"MarkerSkipsTheGate", 0x40000, true, true, false, false},
};

INSTANTIATE_TEST_SUITE_P(Versions, FlashVersionGate, ::testing::ValuesIn(kGateCases),
                         playertest::CaseLabel());

}  // namespace
