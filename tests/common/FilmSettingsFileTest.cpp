// The one reading of a settings file's Color value, shared by the player and
// the configurator.
#include "common/FilmSettingsFile.h"

#include <gtest/gtest.h>

namespace {

struct ColorCase {
  const char* text;
  std::optional<std::int32_t> color;
};

class ParseColorValue : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ParseColorValue, TakesDecimalNumbersOnly) {
  EXPECT_EQ(common::filmsettings::ParseColorValue(GetParam().text), GetParam().color);
}

const ColorCase kColorCases[] = {
    {"0", 0},
    {"16777215", 16777215},
    {"000255", 255},
    {"+255", 255},
    {" 255 ", 255},
    {"-1", -1},
    {"4294967295", -1},  // the same 32 bits as -1
    {"4294967296", std::nullopt},
    {"-2147483649", std::nullopt},
    {"99999999999999999999", std::nullopt},
    {"", std::nullopt},
    {" ", std::nullopt},
    {"red", std::nullopt},
    {"12abc", std::nullopt},
    {"25 5", std::nullopt},
    {"&HFF", std::nullopt},
    {"0xFF", std::nullopt},
    {"1.5", std::nullopt},
    {"+", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Colors, ParseColorValue, ::testing::ValuesIn(kColorCases));

}  // namespace
