// Date: a time value in milliseconds since 1970 (UTC) with getters and
// setters of its calendar fields in local time and in UTC, Date.UTC, and
// the text form "Wed Dec 31 16:00:00 GMT-0800 1969".
//
// Arguments follow the player's conversions: fields are whole numbers
// (truncated and wrapped to 32 bits), years below 100 count from 1900, an
// undefined argument ends the argument list of the constructor and of
// Date.UTC, and values that are not finite have their own outcomes
// (see FieldsTime).
#include <cmath>

#include "flash/avm1/Activation.h"
#include "flash/avm1/DateMath.h"
#include "flash/avm1/NumberText.h"
#include "flash/avm1/globals/DateParts.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

class DateObject final : public Object {
 public:
  DateObject(Object* proto, bool caseSensitive, double time) : Object(proto, caseSensitive), time_(time) {}
  double time() const { return time_; }
  void setTime(double time) { time_ = time; }
  bool prefersStringPrimitive() const override { return true; }

 private:
  double time_;
};

DateObject* AsDate(Object* self) { return dynamic_cast<DateObject*>(self); }

enum class Field { FullYear, Year, Month, Date, Day, Hours, Minutes, Seconds, Milliseconds };

// The arguments up to the first undefined one.
std::span<const Value> UpToUndefined(std::span<const Value> args) {
  size_t count = 0;
  while (count < args.size() && !args[count].isUndefined()) ++count;
  return args.first(count);
}

// A field argument as a whole number; false when it is not finite.
bool WholeField(Activation& act, const Value& value, double& number, double& whole) {
  number = value.isUndefined() ? NAN : act.toNumber(value);
  if (!std::isfinite(number)) return false;
  whole = ToInt32(number);
  return true;
}

// Years 0..99 (and negative ones) count from 1900.
double FullYear(double year) { return year >= 100 ? year : year + 1900; }

// The time of the calendar fields in args (year, month, date, hours,
// minutes, seconds, milliseconds; at least two), as the constructor and
// Date.UTC read them. A year or month that is not finite makes the year 0
// (and the month January). A later field that is not finite decides the
// result alone: the constructor adds up such fields into the time value,
// Date.UTC answers the first one.
double FieldsTime(Activation& act, std::span<const Value> args, bool local) {
  double number = 0;
  double whole = 0;
  double year = std::floor(act.toNumber(args[0]));
  bool yearIsZero = !std::isfinite(year);
  double month = 0;
  if (WholeField(act, args[1], number, whole)) {
    month = whole;
  } else {
    yearIsZero = true;
  }
  double fields[5] = {1, 0, 0, 0, 0};  // date, hours, minutes, seconds, milliseconds
  double notFinite = 0;
  bool anyNotFinite = false;
  for (size_t i = 2; i < args.size() && i < 7; ++i) {
    if (WholeField(act, args[i], number, whole)) {
      fields[i - 2] = whole;
      continue;
    }
    if (!local) return number;
    notFinite += number;
    anyNotFinite = true;
  }
  if (anyNotFinite) return notFinite;
  const double fullYear = yearIsZero ? 0 : FullYear(year);
  const double time = dates::JoinFields(fullYear, month, fields[0], fields[1], fields[2], fields[3], fields[4]);
  return local ? dates::LocalToUtc(time) : time;
}

Value DateCall(Activation&, Object*, std::span<const Value>) { return Value(dates::FormatTime(dates::Now())); }

Value DateConstruct(Activation& act, Object*, std::span<const Value> allArgs) {
  const std::span<const Value> args = UpToUndefined(allArgs);
  double time = 0;
  if (args.empty()) {
    time = dates::Now();
  } else if (args.size() == 1) {
    time = act.toNumber(args[0]);  // kept as given: fractions and infinities stay
  } else {
    time = FieldsTime(act, args, true);
  }
  Runtime& runtime = act.runtime();
  Object* prototype = runtime.prototypes().date;
  auto* date = runtime.heap().make<DateObject>(prototype, runtime.caseSensitive(), time);
  if (const Property* constructor = prototype ? prototype->own("constructor") : nullptr) {
    date->define("__constructor__", constructor->value, DontEnum);
    if (act.version() < 7) date->define("constructor", constructor->value, DontEnum);
  }
  return Value(static_cast<Object*>(date));
}

Value Utc(Activation& act, Object*, std::span<const Value> allArgs) {
  const std::span<const Value> args = UpToUndefined(allArgs);
  if (args.empty()) return Value();
  if (args.size() == 1) {
    act.toNumber(args[0]);  // the year is still read
    return Value();
  }
  return Value(FieldsTime(act, args, false));
}

template <Field kField, bool kUtc>
Value GetField(Activation&, Object* self, std::span<const Value>) {
  DateObject* date = AsDate(self);
  if (!date) return Value();
  const double time = date->time();
  if (std::isnan(time)) return Value(NAN);
  const dates::Fields fields = dates::SplitTime(kUtc ? time : dates::UtcToLocal(time));
  switch (kField) {
    case Field::FullYear:
      return Value(fields.year);
    case Field::Year:
      return Value(fields.year - 1900);
    case Field::Month:
      return Value(fields.month);
    case Field::Date:
      return Value(fields.date);
    case Field::Day:
      return Value(fields.weekday);
    case Field::Hours:
      return Value(fields.hours);
    case Field::Minutes:
      return Value(fields.minutes);
    case Field::Seconds:
      return Value(fields.seconds);
    case Field::Milliseconds:
      return Value(fields.milliseconds);
  }
  return Value();
}

// Where a field sits in the year, month, date, hours, minutes, seconds,
// milliseconds order JoinFields takes.
int PartIndex(Field field) {
  switch (field) {
    case Field::FullYear:
    case Field::Year:
      return 0;
    case Field::Month:
      return 1;
    case Field::Hours:
      return 3;
    case Field::Minutes:
      return 4;
    case Field::Seconds:
      return 5;
    case Field::Milliseconds:
      return 6;
    default:
      return 2;
  }
}

// Sets one field from one argument. An invalid date stays invalid (the
// argument is still read); a month that is not finite becomes January (and
// the year 0 unless it was NaN), a year that is not finite becomes 0, and any
// other field that is not finite makes the date invalid.
void SetOneField(Activation& act, DateObject& date, Field field, bool utc, const Value& argument) {
  if (std::isnan(date.time())) {
    act.toNumber(argument);
    return;
  }
  double number = 0;
  double whole = 0;
  const bool finite = WholeField(act, argument, number, whole);
  const double time = date.time();
  const dates::Fields fields = dates::SplitTime(utc ? time : dates::UtcToLocal(time));
  double parts[7] = {fields.year,  static_cast<double>(fields.month),   static_cast<double>(fields.date),
                     static_cast<double>(fields.hours), static_cast<double>(fields.minutes),
                     static_cast<double>(fields.seconds), static_cast<double>(fields.milliseconds)};
  switch (field) {
    case Field::Month:
      if (!finite) {
        if (!std::isnan(number)) parts[0] = 0;
        parts[1] = 0;
      } else {
        parts[1] = whole;
      }
      break;
    case Field::Year:
    case Field::FullYear:
      if (field == Field::Year && number >= 0 && number < 100) whole += 1900;
      parts[0] = finite ? whole : 0;
      break;
    default:
      if (!finite) {
        date.setTime(NAN);
        return;
      }
      parts[PartIndex(field)] = whole;
      break;
  }
  const double joined = dates::JoinFields(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], parts[6]);
  double result = utc ? joined : dates::LocalToUtc(joined);
  if (!(std::fabs(result) <= dates::kLargestTime)) result = NAN;
  date.setTime(result);
}

// The field a setter's next argument goes to: setHours(h, m, s, ms).
bool NextField(Field& field) {
  switch (field) {
    case Field::FullYear:
    case Field::Year:
      field = Field::Month;
      return true;
    case Field::Month:
      field = Field::Date;
      return true;
    case Field::Hours:
      field = Field::Minutes;
      return true;
    case Field::Minutes:
      field = Field::Seconds;
      return true;
    case Field::Seconds:
      field = Field::Milliseconds;
      return true;
    default:
      return false;
  }
}

template <Field kField, bool kUtc>
Value SetField(Activation& act, Object* self, std::span<const Value> args) {
  DateObject* date = AsDate(self);
  if (!date) return Value();
  Field field = kField;
  for (const Value& argument : args) {
    SetOneField(act, *date, field, kUtc, argument);
    if (!NextField(field)) break;
  }
  return Value(date->time());
}

Value GetTime(Activation&, Object* self, std::span<const Value>) {
  DateObject* date = AsDate(self);
  return date ? Value(date->time()) : Value();
}

Value SetTime(Activation& act, Object* self, std::span<const Value> args) {
  DateObject* date = AsDate(self);
  if (!date) return Value();
  const double number = args.empty() || args[0].isUndefined() ? NAN : act.toNumber(args[0]);
  date->setTime(std::isfinite(number) ? std::trunc(number) : NAN);
  return Value(date->time());
}

Value GetTimezoneOffset(Activation&, Object* self, std::span<const Value>) {
  DateObject* date = AsDate(self);
  if (!date) return Value();
  return Value(-dates::LocalOffset(date->time()) / kMsPerMinute);
}

Value ToStringMethod(Activation&, Object* self, std::span<const Value>) {
  DateObject* date = AsDate(self);
  return date ? Value(dates::FormatTime(date->time())) : Value();
}

constexpr NativeMethod kPrototypeMethods[] = {
    {"getFullYear", GetField<Field::FullYear, false>},
    {"getYear", GetField<Field::Year, false>},
    {"getMonth", GetField<Field::Month, false>},
    {"getDate", GetField<Field::Date, false>},
    {"getDay", GetField<Field::Day, false>},
    {"getHours", GetField<Field::Hours, false>},
    {"getMinutes", GetField<Field::Minutes, false>},
    {"getSeconds", GetField<Field::Seconds, false>},
    {"getMilliseconds", GetField<Field::Milliseconds, false>},
    {"getUTCFullYear", GetField<Field::FullYear, true>},
    {"getUTCYear", GetField<Field::Year, true>},
    {"getUTCMonth", GetField<Field::Month, true>},
    {"getUTCDate", GetField<Field::Date, true>},
    {"getUTCDay", GetField<Field::Day, true>},
    {"getUTCHours", GetField<Field::Hours, true>},
    {"getUTCMinutes", GetField<Field::Minutes, true>},
    {"getUTCSeconds", GetField<Field::Seconds, true>},
    {"getUTCMilliseconds", GetField<Field::Milliseconds, true>},
    {"setFullYear", SetField<Field::FullYear, false>},
    {"setYear", SetField<Field::Year, false>},
    {"setMonth", SetField<Field::Month, false>},
    {"setDate", SetField<Field::Date, false>},
    {"setHours", SetField<Field::Hours, false>},
    {"setMinutes", SetField<Field::Minutes, false>},
    {"setSeconds", SetField<Field::Seconds, false>},
    {"setMilliseconds", SetField<Field::Milliseconds, false>},
    {"setUTCFullYear", SetField<Field::FullYear, true>},
    {"setUTCMonth", SetField<Field::Month, true>},
    {"setUTCDate", SetField<Field::Date, true>},
    {"setUTCHours", SetField<Field::Hours, true>},
    {"setUTCMinutes", SetField<Field::Minutes, true>},
    {"setUTCSeconds", SetField<Field::Seconds, true>},
    {"setUTCMilliseconds", SetField<Field::Milliseconds, true>},
    {"getTime", GetTime},
    {"setTime", SetTime},
    {"getTimezoneOffset", GetTimezoneOffset},
    {"toString", ToStringMethod},
};

// The order of Date's methods in the player's numbering (ASnative 103):
// local ones from 0, their UTC twins from 128.
constexpr std::string_view kNativeOrder[] = {
    "getFullYear", "getYear",     "getMonth",        "getDate",    "getDay",     "getHours",     "getMinutes",
    "getSeconds",  "getMilliseconds", "setFullYear", "setMonth",   "setDate",    "setHours",     "setMinutes",
    "setSeconds",  "setMilliseconds", "getTime",     "setTime",    "getTimezoneOffset", "toString", "setYear",
};

NativeFn MethodNamed(std::string_view name) {
  for (const NativeMethod& method : kPrototypeMethods)
    if (method.name == name) return method.fn;
  return nullptr;
}

}  // namespace

NativeFn DateNative(int index) {
  if (index == 257) return Utc;
  const bool utc = index >= 128;
  const int local = utc ? index - 128 : index;
  if (local < 0 || local >= static_cast<int>(std::size(kNativeOrder))) return nullptr;
  const std::string_view name = kNativeOrder[local];
  if (!utc) return MethodNamed(name);
  // The UTC twin of getHours is getUTCHours; methods without one find none.
  return MethodNamed(std::string(name.substr(0, 3)) + "UTC" + std::string(name.substr(3)));
}

void InstallDateClass(Runtime& runtime) {
  Object* prototype = runtime.makeObject();
  runtime.prototypes().date = prototype;
  runtime.defineMethods(prototype, kPrototypeMethods);
  // valueOf is the very function getTime is.
  prototype->define("valueOf", prototype->own("getTime")->value, kHidden);
  FunctionObject* constructor = runtime.makeClass(DateCall, DateConstruct, prototype);
  const NativeMethod statics[] = {{"UTC", Utc, kHidden | ReadOnly}};
  runtime.defineMethods(constructor, statics);
  Runtime::lockMembers(constructor);
  runtime.global()->define("Date", Value(static_cast<Object*>(constructor)), DontEnum);
}

}  // namespace avm1
