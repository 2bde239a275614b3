// The player's splitting of time values into calendar fields (with its
// roundings of fractions and of times that are not finite), joining fields
// back, and the text form of dates in a pinned time zone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

#include "flash/avm1/globals/DateParts.h"

namespace {

using avm1::dates::Fields;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct SplitCase {
  double time;
  double year;
  int month, date, weekday, hours, minutes, seconds, milliseconds;
};

const SplitCase kSplits[] = {
    {0, 1970, 0, 1, 4, 0, 0, 0, 0},
    {-1, 1969, 11, 31, 3, 23, 59, 59, 999},
    // The millisecond is truncated and the hour comes from the rounded time.
    {-0.5, 1969, 11, 31, 3, 0, 59, 59, 0},
    {0.5, 1970, 0, 1, 4, 0, 0, 0, 0},
    {1239752134235.94, 2009, 3, 14, 2, 23, 35, 34, 235},
    // Times that are not finite read as the epoch, on a Sunday.
    {kInfinity, 1970, 0, 1, 0, 0, 0, 0, 0},
    {-kInfinity, 1970, 0, 1, 0, 0, 0, 0, 0},
    {8.6399931378503e+15, 275760, 5, 25, 3, 13, 50, 50, 300},
    {-62151962949700, 0, 5, 25, 0, 13, 50, 50, 300},
};

TEST(DatePartsTest, SplitsTimesAsThePlayerDoes) {
  for (const SplitCase& c : kSplits) {
    SCOPED_TRACE(c.time);
    const Fields f = avm1::dates::SplitTime(c.time);
    EXPECT_EQ(f.year, c.year);
    EXPECT_EQ(f.month, c.month);
    EXPECT_EQ(f.date, c.date);
    EXPECT_EQ(f.weekday, c.weekday);
    EXPECT_EQ(f.hours, c.hours);
    EXPECT_EQ(f.minutes, c.minutes);
    EXPECT_EQ(f.seconds, c.seconds);
    EXPECT_EQ(f.milliseconds, c.milliseconds);
  }
}

TEST(DatePartsTest, SplitsHugeTimesWithoutLeavingTheCalendar) {
  const Fields f = avm1::dates::SplitTime(3.0935415006117e+23);
  EXPECT_EQ(f.milliseconds, 584);
  EXPECT_GE(f.month, 0);
  EXPECT_LE(f.month, 11);
  EXPECT_GE(f.date, 1);
  EXPECT_LE(f.date, 31);
}

struct JoinCase {
  double year, month, date, hours, minutes, seconds, milliseconds;
  double time;
};

const JoinCase kJoins[] = {
    {1983, 5, 25, 13, 50, 50, 300, 425397050300},
    {1983, 11, 1, 0, 0, 0, 0, 439084800000},
    // Fields out of their ranges carry into the next larger ones.
    {1982, 17, 25, 13, 50, 50, 300, 425397050300},
    {1983, 5, 26, -11, 49, 110, 300, 425397050300},
    {0, 5, 25, 13, 50, 50, 300, -62151962949700},
};

TEST(DatePartsTest, JoinsFieldsOutOfTheirRanges) {
  for (const JoinCase& c : kJoins) {
    EXPECT_EQ(avm1::dates::JoinFields(c.year, c.month, c.date, c.hours, c.minutes, c.seconds, c.milliseconds), c.time)
        << c.year << "-" << c.month << "-" << c.date;
  }
}

struct FormatCase {
  const char* zone;
  double time;
  const char* text;
};

const FormatCase kFormats[] = {
    {"UTC0", 1239752134235.94, "Tue Apr 14 23:35:34 GMT+0000 2009"},
    {"UTC0", -1, "Wed Dec 31 23:59:59 GMT+0000 1969"},
    {"UTC0", kInfinity, "Sun Jan 1 00:00:00 GMT+0000 1970"},
    {"UTC0", std::nan(""), "Invalid Date"},
    {"PST8", 0, "Wed Dec 31 16:00:00 GMT-0800 1969"},
    {"IST-5:30", 0, "Thu Jan 1 05:30:00 GMT+0530 1970"},
    {"NST3:30", 0, "Wed Dec 31 20:30:00 GMT-0330 1969"},
};

TEST(DatePartsTest, FormatsInTheLocalZone) {
  const char* saved = std::getenv("TZ");
  const std::string previous = saved ? saved : "";
  for (const FormatCase& c : kFormats) {
    setenv("TZ", c.zone, 1);
    tzset();
    EXPECT_EQ(avm1::dates::FormatTime(c.time), c.text) << c.zone;
  }
  if (saved) {
    setenv("TZ", previous.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

TEST(DatePartsTest, LocalTimesGoBackToTheSameUtcTime) {
  setenv("TZ", "PST8", 1);
  tzset();
  EXPECT_EQ(avm1::dates::LocalOffset(0), -8 * 3600000.0);
  EXPECT_EQ(avm1::dates::LocalToUtc(avm1::dates::UtcToLocal(425397050300)), 425397050300);
  unsetenv("TZ");
  tzset();
}

}  // namespace
