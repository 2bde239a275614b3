/*
 * Splits a millisecond time value into calendar fields, joins fields back into a time value,
 * converts between local time and UTC through DateMath, reads the system clock, and builds the
 * date's text form. SplitTime counts whole days from 1970 and looks up months in cumulative
 * tables. FormatTime adds the local offset before splitting, so the fields it prints are local
 * time.
 */
#include "flash/avm1/globals/DateParts.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "flash/avm1/DateMath.h"

namespace avm1::dates {

namespace {

// These are days before each month, with the leap-year row second and the year's length last.
constexpr int kMonthStart[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};

// x mod m in [0, m) for a whole x.
int PositiveMod(double x, int m) {
  // fmod keeps the sign of x, so PositiveMod(-1, 24) gives 23.
  double r = std::fmod(x, m);
  if (r < 0) r += m;
  return static_cast<int>(r);
}

}  // namespace

Fields SplitTime(double time) {
  Fields fields;
  if (!std::isfinite(time)) {
    fields.weekday = 0;
    return fields;
  }
  // Hours round the time first, so 3599999.6 gives hour 1 while seconds and minutes still give 59.
  fields.hours = PositiveMod(std::floor(std::floor(time + 0.5) / kMsPerHour), 24);
  fields.milliseconds = static_cast<int>(std::fmod(time, kMsPerSecond));
  // -1 ms truncates to -1 and becomes 999.
  if (fields.milliseconds < 0) fields.milliseconds += 1000;
  const double totalSeconds = std::floor(time / kMsPerSecond);
  fields.seconds = PositiveMod(totalSeconds, 60);
  const double totalMinutes = std::floor(totalSeconds / 60);
  fields.minutes = PositiveMod(totalMinutes, 60);
  const double days = std::floor(std::floor(totalMinutes / 60) / 24);
  // Day 0, 1 January 1970, was a Thursday, so it gives weekday 4.
  fields.weekday = PositiveMod(days + 4, 7);

  fields.year = YearFromTime(days * kMsPerDay) + 0.0;  // never -0
  const int* starts = kMonthStart[DaysInYear(fields.year) == 366 ? 1 : 0];
  // Huge times lose the day within the year to rounding; keep it in range.
  double dayOfYear = days - DayFromYear(fields.year);
  if (!(dayOfYear >= 0)) dayOfYear = 0;
  if (dayOfYear > starts[12] - 1) dayOfYear = starts[12] - 1;
  const int day = static_cast<int>(dayOfYear);
  int month = 0;
  while (month < 11 && starts[month + 1] <= day) ++month;
  fields.month = month;
  fields.date = day - starts[month] + 1;
  return fields;
}

double JoinFields(double year, double month, double date, double hours, double minutes, double seconds,
                  double milliseconds) {
  return MakeDate(MakeDay(year, month, date), MakeTime(hours, minutes, seconds, milliseconds));
}

double LocalOffset(double utcTime) {
  // A time that is not finite uses the current offset.
  if (!std::isfinite(utcTime)) utcTime = Now();
  return LocalTime(utcTime) - utcTime;
}

double UtcToLocal(double utcTime) { return LocalTime(utcTime); }

double LocalToUtc(double localTime) { return UTC(localTime); }

double Now() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

std::string FormatTime(double utcTime) {
  static constexpr const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  if (std::isnan(utcTime)) return "Invalid Date";
  const double offset = LocalOffset(utcTime);
  const Fields fields = SplitTime(utcTime + offset);
  // An offset of -8 hours gives -480 minutes, printed as GMT-0800.
  const long offsetMinutes = std::lround(offset / kMsPerMinute);
  const long absMinutes = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  char text[128];
  std::snprintf(text, sizeof text, "%s %s %d %02d:%02d:%02d GMT%c%02ld%02ld %.0f", kWeekdays[fields.weekday],
                kMonths[fields.month], fields.date, fields.hours, fields.minutes, fields.seconds,
                offsetMinutes < 0 ? '-' : '+', absMinutes / 60, absMinutes % 60, fields.year);
  return text;
}

}  // namespace avm1::dates
