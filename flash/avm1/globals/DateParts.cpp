#include "flash/avm1/globals/DateParts.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace avm1::dates {

namespace {

constexpr int kMonthStart[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};

// x mod m in [0, m) for a whole x.
int PositiveMod(double x, int m) {
  double r = std::fmod(x, m);
  if (r < 0) r += m;
  return static_cast<int>(r);
}

// The year a day (counted from 1970-01-01) falls in.
double YearOfDay(double days) {
  double low = std::floor(days / (days >= 0 ? 366 : 365)) + 1970;
  double high = std::ceil(days / (days >= 0 ? 365 : 366)) + 1970;
  // The bounds bracket the year; huge values lose precision, so the search
  // gives up rather than loop.
  for (int step = 0; step < 128 && low < high; ++step) {
    const double middle = std::floor((low + high + 1) / 2);
    if (DaysBeforeYear(middle) <= days) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return low;
}

}  // namespace

bool IsLeapYear(double year) {
  if (std::fmod(year, 4) != 0) return false;
  if (std::fmod(year, 100) != 0) return true;
  return std::fmod(year, 400) == 0;
}

double DaysBeforeYear(double year) {
  return 365 * (year - 1970) + std::floor((year - 1969) / 4) - std::floor((year - 1901) / 100) +
         std::floor((year - 1601) / 400);
}

Fields SplitTime(double time) {
  Fields fields;
  if (!std::isfinite(time)) {
    fields.weekday = 0;
    return fields;
  }
  fields.hours = PositiveMod(std::floor(std::floor(time + 0.5) / kMsPerHour), 24);
  // Truncated, not floored: -0.5 has millisecond 0 but second 59.
  fields.milliseconds = static_cast<int>(std::fmod(time, kMsPerSecond));
  if (fields.milliseconds < 0) fields.milliseconds += 1000;
  const double totalSeconds = std::floor(time / kMsPerSecond);
  fields.seconds = PositiveMod(totalSeconds, 60);
  const double totalMinutes = std::floor(totalSeconds / 60);
  fields.minutes = PositiveMod(totalMinutes, 60);
  const double days = std::floor(std::floor(totalMinutes / 60) / 24);
  fields.weekday = PositiveMod(days + 4, 7);

  fields.year = YearOfDay(days) + 0.0;  // never -0
  const int* starts = kMonthStart[IsLeapYear(fields.year) ? 1 : 0];
  double dayOfYear = days - DaysBeforeYear(fields.year);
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
  const double yearsInMonth = std::floor(month / 12);
  const double fullYear = year + yearsInMonth;
  const double monthInYear = month - 12 * yearsInMonth;
  if (!std::isfinite(fullYear) || !(monthInYear >= 0 && monthInYear < 12)) return NAN;
  const double days = DaysBeforeYear(fullYear) +
                      kMonthStart[IsLeapYear(fullYear) ? 1 : 0][static_cast<int>(monthInYear)] + (date - 1);
  return milliseconds + seconds * kMsPerSecond + minutes * kMsPerMinute + hours * kMsPerHour + days * kMsPerDay;
}

double LocalOffset(double utcTime) {
  if (!std::isfinite(utcTime)) utcTime = Now();
  // The C library knows the zone's rules; far dates use the rules of the
  // nearest year it can represent.
  constexpr double kFarthestSeconds = 1e12;
  double seconds = std::floor(utcTime / kMsPerSecond);
  if (seconds > kFarthestSeconds) seconds = kFarthestSeconds;
  if (seconds < -kFarthestSeconds) seconds = -kFarthestSeconds;
  const auto clock = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (!localtime_r(&clock, &local)) return 0;
  return static_cast<double>(local.tm_gmtoff) * kMsPerSecond;
}

double UtcToLocal(double utcTime) { return utcTime + LocalOffset(utcTime); }

double LocalToUtc(double localTime) {
  const double guess = localTime - LocalOffset(localTime);
  return localTime - LocalOffset(guess);
}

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
  const long offsetMinutes = std::lround(offset / kMsPerMinute);
  const long absMinutes = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  char text[128];
  std::snprintf(text, sizeof text, "%s %s %d %02d:%02d:%02d GMT%c%02ld%02ld %.0f", kWeekdays[fields.weekday],
                kMonths[fields.month], fields.date, fields.hours, fields.minutes, fields.seconds,
                offsetMinutes < 0 ? '-' : '+', absMinutes / 60, absMinutes % 60, fields.year);
  return text;
}

}  // namespace avm1::dates
