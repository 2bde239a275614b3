#pragma once
// The date arithmetic of ECMA-262 (3rd edition, section 15.9) behind the Date
// class: times are milliseconds since 1970-01-01 UTC as doubles, NaN stands
// for an invalid date and carries through every operation.
#include <cstdint>

namespace avm1 {

constexpr double kMsPerSecond = 1000.0;
constexpr double kMsPerMinute = 60000.0;
constexpr double kMsPerHour = 3600000.0;
constexpr double kMsPerDay = 86400000.0;

double Day(double t);
double TimeWithinDay(double t);

double DaysInYear(double year);
double DayFromYear(double year);
double TimeFromYear(double year);
double YearFromTime(double t);
bool InLeapYear(double t);
double DayWithinYear(double t);
double MonthFromTime(double t);  // 0..11
double DateFromTime(double t);   // 1..31
double WeekDay(double t);        // 0 is Sunday

double HourFromTime(double t);
double MinFromTime(double t);
double SecFromTime(double t);
double MsFromTime(double t);

// Each argument goes through ToInteger; any that is not finite gives NaN.
double MakeTime(double hour, double min, double sec, double ms);
// The day number of `date` in `month` of `year`; months past 11 or below 0
// move into the following or earlier years.
double MakeDay(double year, double month, double date);
double MakeDate(double day, double time);
// NaN beyond 8.64e15 ms either side of 1970, else the integer toward zero.
double TimeClip(double time);

// The local time zone the Date class works in: its standard offset from UTC
// and the daylight-saving adjustment at a given moment, in milliseconds.
class TimeZone {
 public:
  virtual ~TimeZone() = default;
  // LocalTZA: local standard time minus UTC.
  virtual double StandardOffset() const = 0;
  // DaylightSavingTA(t) for the UTC time t (NaN for NaN).
  virtual double DaylightSaving(double t) const = 0;

  // The system's zone (the TZ environment variable or the system setting),
  // read when asked, so a changed TZ counts after tzset().
  static const TimeZone& System();
};

// A zone with a fixed offset and no daylight saving, for tests and for films
// that should not depend on where they are played.
class FixedTimeZone : public TimeZone {
 public:
  explicit FixedTimeZone(double offsetMs) : offset_(offsetMs) {}
  double StandardOffset() const override { return offset_; }
  double DaylightSaving(double t) const override;

 private:
  double offset_;
};

// UTC time t in local time, and local time t in UTC.
double LocalTime(double t, const TimeZone& zone = TimeZone::System());
double UTC(double t, const TimeZone& zone = TimeZone::System());

}  // namespace avm1
