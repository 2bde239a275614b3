/*
 * Converts what scripts write to a filter into its stored form, and the stored form back into
 * values scripts read. SettingsOf finds a kind's first entry in kSettings and how many entries
 * share that kind, and callers index a filter's values by the position after that first entry.
 * WriteSetting chooses a conversion by each setting's coercion: it stores into the values slot, or
 * into the native matrix, gradient stops or map point. ReadSetting returns the slot itself, or
 * builds a fresh array or point from the native store, so changing what a script reads does not
 * change the filter. Initial gives each setting's starting value.
 */
#include "flash/avm1/globals/FilterSettings.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "flash/avm1/ArrayObject.h"
#include "flash/avm1/globals/BitmapDataObject.h"
#include "flash/avm1/globals/GeomSupport.h"

namespace avm1::filters {

std::pair<size_t, size_t> SettingsOf(FilterKind kind) {
  // A kind with no settings gives {kSettingCount, 0}.
  size_t first = kSettingCount, count = 0;
  for (size_t i = 0; i < kSettingCount; ++i) {
    if (kSettings[i].kind != kind) continue;
    if (first == kSettingCount) first = i;
    ++count;
  }
  return {first, count};
}

namespace {

// NaN fails both comparisons, so it comes back as NaN.
double ClampNumber(double value, double low, double high) {
  // Comparisons leave NaN as it is, as the player does.
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

// A number cut to an integer type the way a float converts: saturating, NaN as 0.
double Truncated(double value, double low, double high) {
  // NaN becomes 0. Other values are clamped before truncation, so 300.7 with a range of 0..255
  // gives 255.
  if (std::isnan(value)) return 0;
  return std::trunc(ClampNumber(value, low, high));
}

// What a script gives as a list: its length and elements, read as members so
// that strings and other objects answer as the player reads them.
struct ListArg {
  Object* object = nullptr;
  uint32_t length = 0;
};

ListArg ListOf(Activation& act, const Value& value) {
  ListArg list;
  // Undefined and null are empty lists. Other primitives go through toObject, so a string answers
  // with its length.
  if (value.isUndefined() || value.isNull()) return list;
  list.object = value.isObject() ? value.object() : act.toObject(value);
  const double length = NumberMember(act, list.object, "length");
  // A NaN or non-positive length gives 0, and lengths above 65536 are capped at 65536.
  list.length = length > 0 ? static_cast<uint32_t>(std::min(length, 65536.0)) : 0;
  return list;
}

Value Element(Activation& act, const ListArg& list, uint32_t index) {
  return Member(act, list.object, std::to_string(index));
}

Value NumberArray(Activation& act, const double* numbers, size_t count) {
  ArrayObject* array = act.runtime().makeArray();
  for (size_t i = 0; i < count; ++i) array->push(Value(numbers[i]));
  return Value(static_cast<Object*>(array));
}

// The kernel holds at least matrixX * matrixY numbers (the convolution's
// first two settings); growing pads with zeros.
void FitKernel(FilterObject& filter) {
  // Values 0 and 1 are matrixX and matrixY. The kernel only grows here: a 3 x 3 size with 4
  // numbers pads to 9, while a longer kernel is kept whole.
  const double x = filter.values[0].number(), y = filter.values[1].number();
  const size_t wanted = static_cast<size_t>(x) * static_cast<size_t>(y);
  if (filter.matrix.size() < wanted) filter.matrix.resize(wanted, 0.0);
}

}  // namespace

Value ReadSetting(Activation& act, FilterObject& filter, const Setting& setting, size_t index) {
  const GradientStops& stops = filter.gradient;
  switch (setting.coerce) {
    case C::Kernel:
    case C::ColorMatrix:
      return NumberArray(act, filter.matrix.data(), filter.matrix.size());
    case C::Colors: {
      double colors[GradientStops::kMax];
      for (int i = 0; i < stops.count; ++i) colors[i] = stops.colors[i];
      return NumberArray(act, colors, static_cast<size_t>(stops.count));
    }
    case C::Alphas: {
      double alphas[GradientStops::kMax];
      // Stored alphas are bytes and are read back as 0..1, so 255 reads as 1.
      for (int i = 0; i < stops.count; ++i) alphas[i] = stops.alphas[i] / 255.0;
      return NumberArray(act, alphas, static_cast<size_t>(stops.count));
    }
    case C::Ratios: {
      double ratios[GradientStops::kMax];
      for (int i = 0; i < stops.count; ++i) ratios[i] = stops.ratios[i];
      return NumberArray(act, ratios, static_cast<size_t>(stops.count));
    }
    case C::MapPoint:
      return NewPoint(act, filter.pointX, filter.pointY);
    default:
      // Only this default branch uses the index into the values.
      return filter.values[index];
  }
}

void WriteSetting(Activation& act, FilterObject& filter, const Setting& setting, size_t index, const Value& value) {
  Value& slot = filter.values[index];
  GradientStops& stops = filter.gradient;
  switch (setting.coerce) {
    case C::Blur:
      // Blur is clamped to 0..255, and NaN is stored as NaN.
      slot = Value(ClampNumber(act.toNumber(value), 0, 255));
      return;
    case C::Quality:
      // Quality goes through toInt32 and then 0..15, so 20 becomes 15 and 2.9 becomes 2.
      slot = Value(ClampNumber(act.toInt32(value), 0, 15));
      return;
    case C::Number:
      slot = Value(act.toNumber(value));
      return;
    case C::Integer:
      slot = Value(act.toInt32(value));
      return;
    case C::Scale:
      slot = Value(ClampNumber(act.toNumber(value), -65535, 65535));
      return;
    case C::Angle:
      // fmod keeps the sign, so -450 becomes -90 and 720 becomes 0.
      slot = Value(std::fmod(act.toNumber(value), 360.0));
      return;
    case C::Color:
      // Only the low 24 bits are kept, so -1 becomes 16777215.
      slot = Value(static_cast<double>(static_cast<uint32_t>(act.toInt32(value)) & 0xFFFFFF));
      return;
    case C::Alpha:
      // Alpha is truncated to steps of 1/255. For example, 0.5 becomes 127.5, then 127, then about
      // 0.498.
      slot = Value(Truncated(act.toNumber(value) * 255, 0, 255) / 255);
      return;
    case C::Strength:
      // Strength is stored in steps of 1/256 and capped at 65280 / 256 = 255. For example, 2.3
      // gives 588.8, truncated to 588, which is 2.296875.
      slot = Value(std::min(Truncated(act.toNumber(value) * 256, 0, 65535), 65280.0) / 256);
      return;
    case C::Boolean:
      slot = Value(act.toBoolean(value));
      return;
    case C::BevelType: {
      const std::string text = act.toString(value);
      // Any other text becomes "full", even though the initial value is "inner".
      slot = Value(text == "inner" || text == "outer" ? text : std::string("full"));
      return;
    }
    case C::MapMode: {
      const std::string text = act.toString(value);
      slot = Value(text == "clamp" || text == "ignore" || text == "color" ? text : std::string("wrap"));
      return;
    }
    case C::KernelSize:
      // Changing matrixX or matrixY may pad the kernel to the new size.
      slot = Value(ClampNumber(act.toInt32(value), 0, 15));
      FitKernel(filter);
      return;
    case C::Kernel: {
      // Read into a list of its own first: a valueOf may change the filter meanwhile.
      const ListArg list = ListOf(act, value);
      std::vector<double> kernel;
      for (uint32_t i = 0; i < list.length; ++i) kernel.push_back(act.toNumber(Element(act, list, i)));
      // The new list replaces the kernel entirely, and is then padded to matrixX * matrixY if it
      // is short.
      filter.matrix = std::move(kernel);
      FitKernel(filter);
      return;
    }
    case C::ColorMatrix: {
      // Undefined or null leaves the matrix as it is. Otherwise exactly 20 elements are read,
      // whatever the list's length.
      if (value.isUndefined() || value.isNull()) return;
      const ListArg list = ListOf(act, value);
      std::vector<double> matrix;
      for (uint32_t i = 0; i < 20; ++i) matrix.push_back(act.toNumber(Element(act, list, i)));
      filter.matrix = std::move(matrix);
      return;
    }
    case C::Colors: {
      const ListArg list = ListOf(act, value);
      // The stop count follows the list, up to kMax. Alphas and ratios are not touched here, so
      // new stops keep whatever alphas and ratios were already stored.
      const int count = static_cast<int>(std::min<uint32_t>(list.length, GradientStops::kMax));
      uint32_t colors[GradientStops::kMax];
      for (int i = 0; i < count; ++i) {
        colors[i] = static_cast<uint32_t>(act.toInt32(Element(act, list, static_cast<uint32_t>(i)))) & 0xFFFFFF;
      }
      stops.count = count;
      std::copy(colors, colors + count, stops.colors);
      return;
    }
    case C::Alphas: {
      // Sets the stops in use, opaque where the list is short; the count stays.
      if (!value.isObject()) return;
      const ListArg list = ListOf(act, value);
      uint8_t alphas[GradientStops::kMax];
      const int count = stops.count;
      for (int i = 0; i < count; ++i) {
        double alpha = 255;
        if (static_cast<uint32_t>(i) < list.length) {
          const double given = act.toNumber(Element(act, list, static_cast<uint32_t>(i)));
          // Adding 0.5 rounds, so 0.5 becomes 128. A non-finite alpha stays opaque.
          if (std::isfinite(given)) alpha = Truncated(given * 255 + 0.5, 0, 255);
        }
        alphas[i] = static_cast<uint8_t>(alpha);
      }
      // stops.count is read again because a valueOf run while the elements were read may have
      // changed the stops.
      std::copy(alphas, alphas + std::min(count, stops.count), stops.alphas);
      return;
    }
    case C::Ratios: {
      if (!value.isObject()) return;
      const ListArg list = ListOf(act, value);
      // Only stops that already exist and have a list element are set. Three colours with a
      // two-element ratios list leave two stops.
      const int count = std::min(stops.count, static_cast<int>(std::min<uint32_t>(list.length, GradientStops::kMax)));
      uint8_t ratios[GradientStops::kMax];
      for (int i = 0; i < count; ++i) {
        ratios[i] =
            static_cast<uint8_t>(ClampNumber(act.toInt32(Element(act, list, static_cast<uint32_t>(i))), 0, 255));
      }
      stops.count = std::min(count, stops.count);
      std::copy(ratios, ratios + stops.count, stops.ratios);
      return;
    }
    case C::Bitmap:
      // Only BitmapData objects are kept; any other value leaves the setting as it was.
      if (dynamic_cast<BitmapDataObject*>(value.object())) slot = value;
      return;
    case C::MapPoint: {
      // Coordinates the object holds itself. Both are converted even when one
      // is missing or the other's valueOf throws; the point is kept (the origin
      // unless both are there, a failed one as the lowest integer) before the
      // first error goes on to the script.
      Object* point = value.isObject() ? value.object() : nullptr;
      const Property* x = point ? point->own("x") : nullptr;
      const Property* y = point ? point->own("y") : nullptr;
      std::optional<ScriptThrow> failure;
      auto coordinate = [&](const Property* member, const char* name) {
        // A missing coordinate reads as 0. A NaN reads as 0, and anything else is clamped to the
        // int32 range and truncated.
        if (!member) return 0.0;
        try {
          const double number = act.toNumber(Member(act, point, name));
          return std::isnan(number) ? 0.0 : std::trunc(ClampNumber(number, -2147483648.0, 2147483647.0));
        } catch (ScriptThrow& thrown) {
          if (!failure) failure = std::move(thrown);
          return -2147483648.0;
        }
      };
      const double px = coordinate(x, "x");
      const double py = coordinate(y, "y");
      filter.pointX = x && y ? px : 0;
      filter.pointY = x && y ? py : 0;
      if (failure) throw *failure;
      return;
    }
  }
}

// Booleans start from a non-zero initial, the bevel type starts as "inner", the map mode as "wrap"
// and the bitmap as undefined. Every other setting starts from its numeric initial.
Value Initial(const Setting& setting) {
  switch (setting.coerce) {
    case C::Boolean:
      return Value(setting.initial != 0);
    case C::BevelType:
      return Value("inner");
    case C::MapMode:
      return Value("wrap");
    case C::Bitmap:
      return Value();
    default:
      return Value(setting.initial);
  }
}

}  // namespace avm1::filters
