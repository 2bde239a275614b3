// Math: a plain object holding the constants and the numeric functions.
#include <cmath>
#include <limits>
#include <numbers>
#include <random>

#include "flash/avm1/Activation.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The arguments every Math function starts from. The player converts the
// first two whatever the function uses (their valueOf runs), and films of
// version 6 and before get NaN when too few are given.
struct Operands {
  double x = kNaN;
  double y = kNaN;
  size_t count = 0;
};

Operands Read(Activation& act, std::span<const Value> args) {
  Operands operands;
  operands.count = args.size();
  if (!args.empty()) operands.x = act.toNumber(args[0]);
  if (args.size() > 1) operands.y = act.toNumber(args[1]);
  return operands;
}

bool MissingOne(const Activation& act, const Operands& operands) { return act.version() <= 6 && operands.count == 0; }

bool MissingTwo(const Activation& act, const Operands& operands) { return act.version() <= 6 && operands.count < 2; }

template <double (*F)(double)>
Value Unary(Activation& act, Object*, std::span<const Value> args) {
  const Operands operands = Read(act, args);
  if (MissingOne(act, operands)) return Value(kNaN);
  return Value(F(operands.x));
}

double Abs(double x) { return std::fabs(x); }
double Sin(double x) { return std::sin(x); }
double Cos(double x) { return std::cos(x); }
double Tan(double x) { return std::tan(x); }
double Asin(double x) { return std::asin(x); }
double Acos(double x) { return std::acos(x); }
double Atan(double x) { return std::atan(x); }
double Exp(double x) { return std::exp(x); }
double Log(double x) { return std::log(x); }
double Sqrt(double x) { return std::sqrt(x); }
double Floor(double x) { return std::floor(x); }
double Ceil(double x) { return std::ceil(x); }
// Halves go up, towards positive infinity: round(-2.5) is -2.
double Round(double x) { return std::floor(x + 0.5); }

Value Min(Activation& act, Object*, std::span<const Value> args) {
  const Operands operands = Read(act, args);
  if (operands.count == 0) return Value(kInfinity);
  if (MissingTwo(act, operands)) return Value(kNaN);
  if (std::isnan(operands.x) || std::isnan(operands.y)) return Value(kNaN);
  return Value(operands.y < operands.x ? operands.y : operands.x);
}

Value Max(Activation& act, Object*, std::span<const Value> args) {
  const Operands operands = Read(act, args);
  if (operands.count == 0) return Value(-kInfinity);
  if (MissingTwo(act, operands)) return Value(kNaN);
  if (std::isnan(operands.x) || std::isnan(operands.y)) return Value(kNaN);
  return Value(operands.y > operands.x ? operands.y : operands.x);
}

Value Atan2(Activation& act, Object*, std::span<const Value> args) {
  const Operands operands = Read(act, args);
  if (MissingTwo(act, operands)) return Value(kNaN);
  return Value(std::atan2(operands.x, operands.y));
}

Value Pow(Activation& act, Object*, std::span<const Value> args) {
  const Operands operands = Read(act, args);
  // Old films: one argument is too few, except that 1 to any power is 1.
  if (MissingTwo(act, operands) && !(operands.count == 1 && operands.x == 1)) return Value(kNaN);
  // An infinite base to a fractional power is no number to the player.
  if (std::isinf(operands.x) && std::trunc(operands.y) != operands.y) return Value(kNaN);
  return Value(std::pow(operands.x, operands.y));
}

Value Random(Activation& act, Object*, std::span<const Value> args) {
  Read(act, args);
  // 31 random bits over 2^31, like the player: a value in [0, 1).
  static std::mt19937 generator{std::random_device{}()};
  const uint32_t bits = generator() & 0x7FFFFFFFu;
  return Value(static_cast<double>(bits) / 2147483648.0);
}

constexpr uint16_t kConstant = DontEnum | DontDelete | ReadOnly;

constexpr NativeMethod kFunctions[] = {
    {"abs", Unary<Abs>, kConstant},
    {"min", Min, kConstant},
    {"max", Max, kConstant},
    {"sin", Unary<Sin>, kConstant},
    {"cos", Unary<Cos>, kConstant},
    {"atan2", Atan2, kConstant},
    {"tan", Unary<Tan>, kConstant},
    {"exp", Unary<Exp>, kConstant},
    {"log", Unary<Log>, kConstant},
    {"sqrt", Unary<Sqrt>, kConstant},
    {"round", Unary<Round>, kConstant},
    {"random", Random, kConstant},
    {"floor", Unary<Floor>, kConstant},
    {"ceil", Unary<Ceil>, kConstant},
    {"atan", Unary<Atan>, kConstant},
    {"asin", Unary<Asin>, kConstant},
    {"acos", Unary<Acos>, kConstant},
    {"pow", Pow, kConstant},
};

// A number of the Math group that names no function still reads its
// operands like the others, and has no result.
Value Unknown(Activation& act, Object*, std::span<const Value> args) {
  Read(act, args);
  return Value(kNaN);
}

}  // namespace

NativeFn MathNative(int index) {
  constexpr int kCount = sizeof(kFunctions) / sizeof(kFunctions[0]);
  return index >= 0 && index < kCount ? kFunctions[index].fn : Unknown;
}

void InstallMathObject(Runtime& runtime) {
  Object* math = runtime.makeLiteral();
  const struct {
    const char* name;
    double value;
  } constants[] = {
      {"E", std::numbers::e},
      {"LN10", std::numbers::ln10},
      {"LN2", std::numbers::ln2},
      {"LOG10E", std::numbers::log10e},
      {"LOG2E", std::numbers::log2e},
      {"PI", std::numbers::pi},
      {"SQRT1_2", std::numbers::sqrt2 / 2},
      {"SQRT2", std::numbers::sqrt2},
  };
  for (const auto& constant : constants) math->define(constant.name, Value(constant.value), kConstant);
  runtime.defineMethods(math, kFunctions);
  Runtime::lockMembers(math);
  runtime.global()->define("Math", Value(math), DontEnum);
}

}  // namespace avm1
