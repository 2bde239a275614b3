// Reading test.toml: the frames to run, what a test needs beyond plain
// playing, and the approximations of its numbers.
#include "tests/conformance/runner/TestSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using conformance::Need;

// One table row per case: the TOML text, and the frames and need it should yield.
struct SettingsCase {
  const char* name;
  const char* toml;
  int frames;
  Need need;
};

class TestSettingsRead : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(TestSettingsRead, FindsFramesAndNeeds) {
  const conformance::TestSettings settings = conformance::ReadTestSettings(GetParam().toml);
  EXPECT_EQ(settings.frames, GetParam().frames);
  EXPECT_EQ(settings.need, GetParam().need);
}

// Frames default to 1 and are held between 1 and kMostFrames. num_ticks sets frames just as
// num_frames does, and either counts only before the first section. Renderer, viewport and device
// font all need Display. Sound beats other player options. Shared objects and known failures add
// no need.
const SettingsCase kSettings[] = {
    {"Empty", "", 1, Need::None},
    {"Frames", "num_frames = 30\n", 30, Need::None},
    {"Ticks", "num_ticks = 4 # a comment\n", 4, Need::None},
    {"CrLfLines", "num_frames = 7\r\n\r\n", 7, Need::None},
    {"FramesAreAtLeastOne", "num_frames = 0\n", 1, Need::None},
    {"FramesAreBounded", "num_frames = 99999999\n", conformance::kMostFrames, Need::None},
    {"NotANumberLeavesTheDefault", "num_frames = \"many\"\n", 1, Need::None},
    {"FramesOnlyAtTheTop", "[approximations]\nnum_frames = 5\n", 1, Need::None},
    {"CompilerSectionsAreIgnored",
     "num_ticks = 2\n\n[[compilers]]\ntype = \"Rascal\"\nscripts = [\"test.as\"]\nswf_version = 8\n", 2, Need::None},
    {"Network", "num_ticks = 10\nuse_network = true\n", 10, Need::Network},
    {"NetworkOff", "use_network = false\n", 1, Need::None},
    {"FetchLog", "log_fetch = true\n", 1, Need::Network},
    {"Sound", "[player_options]\nwith_audio = true\n", 1, Need::Sound},
    {"Renderer", "[player_options]\nwith_renderer = { optional = true, quality = \"low\" }\n", 1, Need::Display},
    {"Viewport", "[player_options]\nviewport_dimensions = { width = 550, height = 400 }\n", 1, Need::Display},
    {"DeviceFont", "[player_options]\n# why\nwith_default_font = true\n", 1, Need::Display},
    {"OtherPlayerOption", "[player_options]\nmax_execution_duration = { secs = 5, nanos = 0 }\n", 1,
     Need::PlayerOptions},
    {"SoundWinsOverOtherOptions", "[player_options]\nmax_execution_duration = 5\nwith_audio = true\n", 1, Need::Sound},
    {"SharedObjectsAreNoNeed", "[shared_objects.\"localhost/test.swf/a\"]\nexpected = \"a\"\n", 1, Need::None},
    {"KnownFailureIsNoNeed", "num_frames = 1\nknown_failure.panic = \"overflow\"\n", 1, Need::None},
};

INSTANTIATE_TEST_SUITE_P(Conformance, TestSettingsRead, ::testing::ValuesIn(kSettings),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(TestSettingsApproximations, ReadsEpsilonAndPatterns) {
  // The double-quoted TOML string halves its backslashes, the single-quoted one keeps them as
  // written, and the trailing "#" note is not part of the value.
  const conformance::TestSettings settings = conformance::ReadTestSettings(
      "num_frames = 1\n[approximations]\nepsilon = 1e-14 # about 50 ulps\n"
      "number_patterns = [\"(\\\\d+\\\\.\\\\d+)\", 'angle=([\\d.]+)']\n");
  ASSERT_TRUE(settings.approximate);
  EXPECT_EQ(settings.approximations.epsilon, 1e-14);
  EXPECT_EQ(settings.approximations.numberPatterns,
            (std::vector<std::string>{"(\\d+\\.\\d+)", "angle=([\\d.]+)"}));
}

TEST(TestSettingsApproximations, ReadsAnArrayOverSeveralLines) {
  const conformance::TestSettings settings = conformance::ReadTestSettings(
      "[approximations]\nnumber_patterns = [\n  \"x=(\\\\d+)\", # first\n  \"#(\\\\d+)\"\n]\nmax_relative = 0.5\n");
  ASSERT_TRUE(settings.approximate);
  EXPECT_EQ(settings.approximations.numberPatterns, (std::vector<std::string>{"x=(\\d+)", "#(\\d+)"}));
  EXPECT_EQ(settings.approximations.maxRelative, 0.5);
}

TEST(TestSettingsApproximations, AreOffWithoutTheSection) {
  // epsilon outside [approximations] does not turn approximation on, while any key inside that
  // section does.
  EXPECT_FALSE(conformance::ReadTestSettings("num_frames = 1\nepsilon = 2\n").approximate);
  EXPECT_TRUE(conformance::ReadTestSettings("[approximations]\nbare_numbers = true\n").approximate);
}

}  // namespace
