/*
 * Checks that colour numbers keep red in the low byte and blue in the high byte, converting both
 * ways.
 */
#include <gtest/gtest.h>

#include <QColor>

#include "platform/ColorNumber.h"

namespace {

TEST(ColorNumber, RedIsTheLowByte) {
  EXPECT_EQ(platform::ToQColor(0x0000FF), QColor(255, 0, 0));
  EXPECT_EQ(platform::ToQColor(0xFF0000), QColor(0, 0, 255));
  EXPECT_EQ(platform::ToQColor(16777215), QColor(255, 255, 255));
  EXPECT_EQ(platform::ToColorNumber(QColor(0x12, 0x34, 0x56)), 0x563412u);
}

}  // namespace
