#include "flash/avm1/DateMath.h"

#include <cmath>
#include <ctime>
#include <initializer_list>
#include <limits>

namespace avm1 {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// a modulo b with the sign of b (b > 0), as the date operations use it.
double Modulo(double a, double b) {
  double r = std::fmod(a, b);
  if (r < 0) r += b;
  return r + 0.0;  // no -0
}

// Days before the first of each month, in common and leap years.
constexpr int kMonthStart[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};

bool IsLeapYear(double year) { return DaysInYear(year) == 366; }

// The system's zone, through localtime_r; nothing else here asks the system.
class SystemTimeZone : public TimeZone {
 public:
  double StandardOffset() const override {
    // The offset of whichever of January and July is not in daylight
    // saving this year (the smaller one if the system says both are).
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    if (!localtime_r(&now, &today)) return 0;
    double standard = std::numeric_limits<double>::infinity();
    for (int month : {0, 6}) {
      std::tm probe{};
      probe.tm_year = today.tm_year;
      probe.tm_mon = month;
      probe.tm_mday = 1;
      probe.tm_hour = 12;
      probe.tm_isdst = -1;
      std::time_t when = std::mktime(&probe);
      std::tm local{};
      if (when == static_cast<std::time_t>(-1) || !localtime_r(&when, &local)) continue;
      const double offset = static_cast<double>(local.tm_gmtoff) * kMsPerSecond;
      if (local.tm_isdst == 0) return offset;
      if (offset < standard) standard = offset;
    }
    return std::isinf(standard) ? 0.0 : standard;
  }

  double DaylightSaving(double t) const override {
    if (std::isnan(t)) return kNaN;
    const double seconds = std::floor(t / kMsPerSecond);
    // Far outside any calendar the system knows: no daylight saving.
    if (!(std::fabs(seconds) < 1e15)) return 0;
    const auto when = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&when, &local)) return 0;
    return static_cast<double>(local.tm_gmtoff) * kMsPerSecond - StandardOffset();
  }
};

}  // namespace

double Day(double t) { return std::floor(t / kMsPerDay); }

double TimeWithinDay(double t) { return Modulo(t, kMsPerDay); }

double DaysInYear(double year) {
  if (!std::isfinite(year)) return kNaN;
  if (Modulo(year, 4) != 0) return 365;
  if (Modulo(year, 100) != 0) return 366;
  if (Modulo(year, 400) != 0) return 365;
  return 366;
}

double DayFromYear(double year) {
  return 365 * (year - 1970) + std::floor((year - 1969) / 4) - std::floor((year - 1901) / 100) +
         std::floor((year - 1601) / 400);
}

double TimeFromYear(double year) { return kMsPerDay * DayFromYear(year); }

double YearFromTime(double t) {
  if (!std::isfinite(t)) return kNaN;
  double year = std::floor(t / (kMsPerDay * 365.2425)) + 1970;
  // The estimate is off by a year at most; the steps are bounded so that
  // huge times, where years no longer differ in a double, still end.
  for (int step = 0; step < 4 && TimeFromYear(year) > t; ++step) year -= 1;
  for (int step = 0; step < 4 && TimeFromYear(year + 1) <= t; ++step) year += 1;
  return year;
}

bool InLeapYear(double t) { return IsLeapYear(YearFromTime(t)); }

double DayWithinYear(double t) { return Day(t) - DayFromYear(YearFromTime(t)); }

double MonthFromTime(double t) {
  if (!std::isfinite(t)) return kNaN;
  const double day = DayWithinYear(t);
  const int* starts = kMonthStart[InLeapYear(t) ? 1 : 0];
  int month = 0;
  while (month < 11 && day >= starts[month + 1]) ++month;
  return month;
}

double DateFromTime(double t) {
  if (!std::isfinite(t)) return kNaN;
  const int month = static_cast<int>(MonthFromTime(t));
  return DayWithinYear(t) - kMonthStart[InLeapYear(t) ? 1 : 0][month] + 1;
}

double WeekDay(double t) { return Modulo(Day(t) + 4, 7); }

double HourFromTime(double t) { return Modulo(std::floor(t / kMsPerHour), 24); }
double MinFromTime(double t) { return Modulo(std::floor(t / kMsPerMinute), 60); }
double SecFromTime(double t) { return Modulo(std::floor(t / kMsPerSecond), 60); }
double MsFromTime(double t) { return Modulo(t, kMsPerSecond); }

double MakeTime(double hour, double min, double sec, double ms) {
  if (!std::isfinite(hour) || !std::isfinite(min) || !std::isfinite(sec) || !std::isfinite(ms)) return kNaN;
  return std::trunc(hour) * kMsPerHour + std::trunc(min) * kMsPerMinute + std::trunc(sec) * kMsPerSecond +
         std::trunc(ms);
}

double MakeDay(double year, double month, double date) {
  if (!std::isfinite(year) || !std::isfinite(month) || !std::isfinite(date)) return kNaN;
  const double wholeYear = std::trunc(year) + std::floor(std::trunc(month) / 12);
  // No time can lie in a year this far out (dates end 275,760 years from
  // 1970); past it the day counts would lose their precision too.
  if (std::fabs(wholeYear) > 1e9) return kNaN;
  const auto monthInYear = static_cast<int>(Modulo(std::trunc(month), 12));
  const double firstOfMonth = DayFromYear(wholeYear) + kMonthStart[IsLeapYear(wholeYear) ? 1 : 0][monthInYear];
  return firstOfMonth + std::trunc(date) - 1;
}

double MakeDate(double day, double time) {
  if (!std::isfinite(day) || !std::isfinite(time)) return kNaN;
  return day * kMsPerDay + time;
}

double TimeClip(double time) {
  if (!std::isfinite(time) || std::fabs(time) > 8.64e15) return kNaN;
  return std::trunc(time) + 0.0;
}

const TimeZone& TimeZone::System() {
  static const SystemTimeZone zone;
  return zone;
}

double FixedTimeZone::DaylightSaving(double t) const { return std::isnan(t) ? kNaN : 0.0; }

double LocalTime(double t, const TimeZone& zone) { return t + zone.StandardOffset() + zone.DaylightSaving(t); }

double UTC(double t, const TimeZone& zone) {
  const double standard = zone.StandardOffset();
  return t - standard - zone.DaylightSaving(t - standard);
}

}  // namespace avm1
