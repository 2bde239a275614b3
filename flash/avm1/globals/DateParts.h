#pragma once
// Calendar arithmetic of Date: a time value (milliseconds since 1970-01-01
// UTC, a double) split into calendar fields and joined back, and the local
// time zone's offset. The splitting follows the player's own rounding,
// which films can observe (see SplitTime).
#include <string>

namespace avm1::dates {

constexpr double kMsPerSecond = 1000;
constexpr double kMsPerMinute = 60'000;
constexpr double kMsPerHour = 3'600'000;
constexpr double kMsPerDay = 86'400'000;
// Time values beyond this many milliseconds either side of 1970 are invalid
// once a setter has computed them.
constexpr double kLargestTime = 8.64e15;

struct Fields {
  double year = 1970;  // the full year
  int month = 0;       // 0..11
  int date = 1;        // 1..31
  int weekday = 4;     // 0 is Sunday
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  int milliseconds = 0;
};

bool IsLeapYear(double year);
// Days from 1970-01-01 to the first of January of `year`.
double DaysBeforeYear(double year);

// The calendar fields of a time value. A value that is not finite reads as
// 1970-01-01 00:00 on a Sunday; fractions of a millisecond are dropped, and
// the hour is taken from the time rounded to the millisecond.
Fields SplitTime(double time);

// The time value of calendar fields that may lie outside their ranges
// (month 14 is February of the next year, hour -1 the previous day).
double JoinFields(double year, double month, double date, double hours, double minutes, double seconds,
                  double milliseconds);

// The local zone's offset from UTC in milliseconds at a UTC time, and the
// conversions both ways.
double LocalOffset(double utcTime);
double UtcToLocal(double utcTime);
double LocalToUtc(double localTime);

// The clock now, in whole milliseconds.
double Now();

// "Wed Dec 31 16:00:00 GMT-0800 1969"; "Invalid Date" for NaN.
std::string FormatTime(double utcTime);

}  // namespace avm1::dates
