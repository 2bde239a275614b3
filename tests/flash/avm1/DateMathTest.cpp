// The date arithmetic: calendar fields of known times, the Make* operations
// and their NaN rules, and the time zone, pinned by a fixed zone or by TZ.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "flash/avm1/DateMath.h"

namespace {

// Each field a case gets wrong would make a later EXPECT_EQ fail, because NaN compares unequal to
// everything; the NaN tests use std::isnan for that reason.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// One UTC time in milliseconds from the epoch and the fields it should split into. Months count
// from 0, and weekDay counts from Sunday as 0, so the epoch row gives 4 for a Thursday.
struct FieldsCase {
  double time;
  double year, month, date, weekDay, hour, minute, second, ms;
  bool leap;
};

const FieldsCase kFields[] = {
    {0, 1970, 0, 1, 4, 0, 0, 0, 0, false},
    {-1, 1969, 11, 31, 3, 23, 59, 59, 999, false},
    // new Date(1239752134235) prints "Tue Apr 14 23:35:34 GMT+0000 2009".
    {1239752134235, 2009, 3, 14, 2, 23, 35, 34, 235, false},
    {951782400000, 2000, 1, 29, 2, 0, 0, 0, 0, true},     // 2000-02-29
    {-2203891200000, 1900, 2, 1, 4, 0, 0, 0, 0, false},   // 1900-03-01, no leap day
    {-62135596800000, 1, 0, 1, 1, 0, 0, 0, 0, false},     // 0001-01-01
    {8.64e15, 275760, 8, 13, 6, 0, 0, 0, 0, true},        // the last valid day
    {-8.64e15, -271821, 3, 20, 2, 0, 0, 0, 0, false},     // the first
};

// Each row is checked both ways: split into fields, then rebuilt through MakeDay, MakeTime and
// MakeDate. The rebuilt time must equal the original exactly, so a row with wrong fields cannot
// pass just by matching the split functions.
TEST(Avm1DateMath, SplitsTimesIntoFields) {
  for (const FieldsCase& c : kFields) {
    SCOPED_TRACE(std::to_string(c.time));
    EXPECT_EQ(avm1::YearFromTime(c.time), c.year);
    EXPECT_EQ(avm1::MonthFromTime(c.time), c.month);
    EXPECT_EQ(avm1::DateFromTime(c.time), c.date);
    EXPECT_EQ(avm1::WeekDay(c.time), c.weekDay);
    EXPECT_EQ(avm1::HourFromTime(c.time), c.hour);
    EXPECT_EQ(avm1::MinFromTime(c.time), c.minute);
    EXPECT_EQ(avm1::SecFromTime(c.time), c.second);
    EXPECT_EQ(avm1::MsFromTime(c.time), c.ms);
    EXPECT_EQ(avm1::InLeapYear(c.time), c.leap);
    const double day = avm1::MakeDay(c.year, c.month, c.date);
    const double time = avm1::MakeTime(c.hour, c.minute, c.second, c.ms);
    EXPECT_EQ(avm1::MakeDate(day, time), c.time);
  }
}

// Days come back through their fields: every day of 1896..2104 (three kinds
// of century year) and every 17th day from year -2000 to 4000.
TEST(Avm1DateMath, DaysRoundTripThroughTheirFields) {
  // Adding 43200000 ms puts t at noon of the day, half a day from either midnight. A split that is
  // off by a few hours then still lands on the right day.
  auto roundTrips = [](double day) {
    const double t = day * avm1::kMsPerDay + 43200000;
    return avm1::MakeDay(avm1::YearFromTime(t), avm1::MonthFromTime(t), avm1::DateFromTime(t)) == day;
  };
  // This loop checks every single day across the range. The loop below covers a wider span in
  // steps of 17.
  for (double day = -27028; day < 49308; day += 1) ASSERT_TRUE(roundTrips(day)) << "day " << day;
  for (double day = -1450000; day < 750000; day += 17) ASSERT_TRUE(roundTrips(day)) << "day " << day;
}

// Months outside 0..11 carry into the year: 15 is 12 + 3, so 2009/15 becomes 2010/3, and -13 goes
// two Decembers back. Day 0 is the day before the 1st, so 1970/0/0 gives day -1.
TEST(Avm1DateMath, MakeDayMovesMonthsIntoOtherYears) {
  EXPECT_EQ(avm1::MakeDay(2009, 15, 1), avm1::MakeDay(2010, 3, 1));
  EXPECT_EQ(avm1::MakeDay(2009, -1, 1), avm1::MakeDay(2008, 11, 1));
  EXPECT_EQ(avm1::MakeDay(2009, -13, 1), avm1::MakeDay(2007, 11, 1));
  EXPECT_EQ(avm1::MakeDay(2009, 1, 29), avm1::MakeDay(2009, 2, 1));  // 29 February goes on
  EXPECT_EQ(avm1::MakeDay(2009.9, 0.7, 1.9), avm1::MakeDay(2009, 0, 1));  // ToInteger
  EXPECT_EQ(avm1::MakeDay(1970, 0, 0), -1);
}

// A NaN or infinite argument anywhere gives NaN. A finite year as large as 1e300 also gives NaN
// rather than a huge day number.
TEST(Avm1DateMath, PropagatesNaN) {
  EXPECT_TRUE(std::isnan(avm1::MakeTime(kNaN, 0, 0, 0)));
  EXPECT_TRUE(std::isnan(avm1::MakeTime(0, 0, kInfinity, 0)));
  EXPECT_TRUE(std::isnan(avm1::MakeDay(2009, kNaN, 1)));
  EXPECT_TRUE(std::isnan(avm1::MakeDay(-kInfinity, 0, 1)));
  EXPECT_TRUE(std::isnan(avm1::MakeDay(1e300, 0, 1)));
  EXPECT_TRUE(std::isnan(avm1::MakeDate(kNaN, 0)));
  EXPECT_TRUE(std::isnan(avm1::MakeDate(0, kInfinity)));
  // The field getters and both zone conversions pass NaN or infinity on as NaN.
  for (double field : {avm1::YearFromTime(kNaN), avm1::MonthFromTime(kNaN), avm1::DateFromTime(kNaN),
                       avm1::WeekDay(kNaN), avm1::HourFromTime(kNaN), avm1::MsFromTime(kInfinity),
                       avm1::LocalTime(kNaN), avm1::UTC(kNaN)}) {
    EXPECT_TRUE(std::isnan(field));
  }
  // Huge times end with a year rather than looping.
  EXPECT_TRUE(std::isfinite(avm1::YearFromTime(1e300)));
}

// The bounds ±8.64e15 are kept exactly, and one millisecond past them becomes NaN. Fractions are
// cut toward zero: -1.9 gives -1, and -0.5 must give +0, not -0.
TEST(Avm1DateMath, TimeClipKeepsTheValidRange) {
  EXPECT_EQ(avm1::TimeClip(8.64e15), 8.64e15);
  EXPECT_EQ(avm1::TimeClip(-8.64e15), -8.64e15);
  EXPECT_TRUE(std::isnan(avm1::TimeClip(8.64e15 + 1)));
  EXPECT_TRUE(std::isnan(avm1::TimeClip(kInfinity)));
  EXPECT_EQ(avm1::TimeClip(1.9), 1);
  EXPECT_EQ(avm1::TimeClip(-1.9), -1);
  EXPECT_FALSE(std::signbit(avm1::TimeClip(-0.5)));
}

// The offset is in milliseconds. LocalTime adds it and UTC takes it away. For -5.5 hours that is
// -19800000 ms, so 23:35 UTC reads as hour 18.
TEST(Avm1DateMath, FixedZoneShiftsBothWays) {
  const avm1::FixedTimeZone plusTwo(2 * avm1::kMsPerHour);
  EXPECT_EQ(avm1::LocalTime(0, plusTwo), 7200000);
  EXPECT_EQ(avm1::UTC(7200000, plusTwo), 0);
  const avm1::FixedTimeZone minusFiveAndAHalf(-5.5 * avm1::kMsPerHour);
  EXPECT_EQ(avm1::LocalTime(1239752134235, minusFiveAndAHalf), 1239752134235 - 19800000);
  EXPECT_EQ(avm1::HourFromTime(avm1::LocalTime(1239752134235, minusFiveAndAHalf)), 18);
}

// The system zone follows TZ; a POSIX rule needs no zone database.
class Avm1SystemZone : public ::testing::Test {
 protected:
  // An optional keeps an unset TZ apart from an empty one, so TearDown can restore exactly what
  // was there.
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
  }
  // tzset runs after restoring TZ so later tests see the original zone, not the last one set here.
  void TearDown() override {
    if (saved_) setenv("TZ", saved_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  // tzset is called so the C library takes up the new TZ value.
  static void UseZone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

// In POSIX rules the sign is reversed: "CET-1" is one hour east of UTC, so the standard offset is
// +1 hour. Daylight saving runs between the last Sundays of March and October, so the July time
// reads two hours ahead. The UTC(LocalTime(t)) round trip is checked in both seasons.
TEST_F(Avm1SystemZone, ReadsStandardOffsetAndDaylightSaving) {
  UseZone("CET-1CEST,M3.5.0,M10.5.0/3");
  const avm1::TimeZone& zone = avm1::TimeZone::System();
  const double january = 1232000000000;  // 2009-01-15
  const double july = 1247600000000;     // 2009-07-14
  EXPECT_EQ(zone.StandardOffset(), avm1::kMsPerHour);
  EXPECT_EQ(zone.DaylightSaving(january), 0);
  EXPECT_EQ(zone.DaylightSaving(july), avm1::kMsPerHour);
  EXPECT_EQ(avm1::LocalTime(july), july + 2 * avm1::kMsPerHour);
  EXPECT_EQ(avm1::UTC(avm1::LocalTime(july)), july);
  EXPECT_EQ(avm1::UTC(avm1::LocalTime(january)), january);
}

// Here January falls in daylight saving, yet StandardOffset must still be 10 hours, not the 11 in
// force then. After the switch to UTC0, the reference taken before it is expected to report the
// new zone.
TEST_F(Avm1SystemZone, SouthernSummerIsNotTheStandardOffset) {
  UseZone("AEST-10AEDT,M10.1.0,M4.1.0/3");
  const avm1::TimeZone& zone = avm1::TimeZone::System();
  EXPECT_EQ(zone.StandardOffset(), 10 * avm1::kMsPerHour);
  EXPECT_EQ(zone.DaylightSaving(1232000000000), avm1::kMsPerHour);
  UseZone("UTC0");
  EXPECT_EQ(zone.StandardOffset(), 0);
  EXPECT_EQ(zone.DaylightSaving(1247600000000), 0);
}

}  // namespace
