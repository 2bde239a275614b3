#pragma once
// The player's own ways with dates on top of DateMath: how a time value
// splits into the calendar fields scripts read (with roundings films can
// observe), how fields join back, and the text form of a date.
#include <string>

namespace avm1::dates {

// Setters make a date invalid past this many milliseconds either side of 1970.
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

// The calendar fields of a time value. A value that is not finite reads as
// 1970-01-01 00:00 on a Sunday; the millisecond is truncated (so -0.5 has
// millisecond 0 but second 59), and the hour is taken from the time rounded
// to the nearest millisecond.
Fields SplitTime(double time);

// The time value of whole calendar fields that may lie outside their
// ranges (month 14 is February of the next year, hour -1 the day before).
double JoinFields(double year, double month, double date, double hours, double minutes, double seconds,
                  double milliseconds);

// The local zone's offset from UTC in milliseconds at a UTC time (the
// current offset for a time that is not finite), and both conversions.
double LocalOffset(double utcTime);
double UtcToLocal(double utcTime);
double LocalToUtc(double localTime);

// The clock now, in whole milliseconds.
double Now();

// "Wed Dec 31 16:00:00 GMT-0800 1969"; "Invalid Date" for NaN.
std::string FormatTime(double utcTime);

}  // namespace avm1::dates
