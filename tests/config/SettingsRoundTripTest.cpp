// A settings file written by the configurator is read back by the player's
// start-up as the configurator meant it: the two share one definition of the
// file, and this test keeps them honest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/FilmSettings.h"
#include "player/core/FilmSettings.h"
#include "tests/player/core/RecordingSettingsTarget.h"
#include "tests/support/TempFolder.h"

namespace {

using RecordingTarget = playertest::RecordingSettingsTarget;

struct RoundTripCase {
  const char* label;
  config::FilmSettings settings;  // path: a name in the program folder
  std::vector<std::string> calls;  // "{dir}" stands for the program folder
  bool playAtStartUp;
};

config::FilmSettings Settings(bool playStartUp, bool repeat, bool menu, bool setQuality, const char* quality,
                              bool fullscreen, std::uint32_t color) {
  config::FilmSettings settings;
  settings.path = "film.swf";
  settings.directory = true;
  settings.playStartUp = playStartUp;
  settings.repeat = repeat;
  settings.menu = menu;
  settings.setQuality = setQuality;
  settings.quality = quality;
  settings.fullscreen = fullscreen;
  settings.color = color;
  return settings;
}

const RoundTripCase kCases[] = {
    {"Plain", Settings(true, false, true, true, "Good", false, 0),
     {"color:0", "caption:Plyvanto (film.swf)", "movie:{dir}/film.swf", "loop:0", "color:0"}, true},
    {"EverythingChanged", Settings(false, true, false, false, "Bad", true, 0x123456),
     {"color:1193046", "caption:Plyvanto (film.swf)", "movie:{dir}/film.swf", "stop", "playing:0", "loop:1", "menu:0",
      "quality2:Low", "quality:1", "color:1193046", "fullscreen"},
     false},
    {"MiddleQualityAndWhite", Settings(true, true, true, true, "Middle", false, 0xFFFFFF),
     {"color:16777215", "caption:Plyvanto (film.swf)", "movie:{dir}/film.swf", "loop:1", "quality2:AutoHigh",
      "color:16777215"},
     true},
};

class SettingsRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(SettingsRoundTrip, ThePlayerReadsWhatTheConfiguratorWrote) {
  testsupport::TempFolder folder;
  folder.write("film.swf", "FWS");
  ASSERT_TRUE(config::WriteFilmSettings(folder.file("settings.inf"), GetParam().settings));

  RecordingTarget target;
  const player::FilmSettingsResult result = player::ApplyFilmSettings(folder.path(), target);

  EXPECT_TRUE(result.filmFound);
  EXPECT_EQ(result.playAtStartUp, GetParam().playAtStartUp);
  std::vector<std::string> expected;
  for (std::string call : GetParam().calls) {
    if (const size_t at = call.find("{dir}"); at != std::string::npos) call.replace(at, 5, folder.path());
    expected.push_back(call);
  }
  EXPECT_EQ(target.calls, expected);
  // And the configurator reads its own file back unchanged.
  EXPECT_EQ(config::ReadFilmSettings(folder.file("settings.inf"), {}), GetParam().settings);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsRoundTrip, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.label); });

}  // namespace
