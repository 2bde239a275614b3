// MovieClip: the drawing methods (beginFill, beginGradientFill, lineStyle,
// moveTo, lineTo, curveTo, endFill, clear). Arguments are converted here as the player does;
// the clip keeps what is drawn.
#include <algorithm>
#include <cmath>
#include <limits>

#include "flash/avm1/Activation.h"
#include "flash/avm1/ClipObject.h"
#include "flash/avm1/Runtime.h"
#include "flash/avm1/globals/ArrayElements.h"
#include "flash/avm1/globals/GeomSupport.h"
#include "flash/avm1/globals/Globals.h"
#include "flash/swf/FilmTwips.h"

namespace avm1 {

namespace {

// Null for a non-clip object or a ClipObject without a stage clip. Every drawing method then does
// nothing.
StageClip* ClipOf(Object* self) {
  auto* clip = dynamic_cast<ClipObject*>(self);
  return clip ? clip->clip() : nullptr;
}

// A missing argument and an undefined one both count as not given, while null counts as given.
bool Given(std::span<const Value> args, size_t index) { return index < args.size() && !args[index].isUndefined(); }

// Pixels to whole twips: NaN is 0 and the far ends saturate.
int32_t Twips(Activation& act, const Value& value) {
  // Truncation happens after scaling to twips, so a fraction of a twip is dropped. An infinity
  // saturates to the int32 end of its sign.
  const double twips = std::trunc(act.toNumber(value) * swf::kFilmTwipsPerPixel);
  if (std::isnan(twips)) return 0;
  return int32_t(
      std::clamp(twips, double(std::numeric_limits<int32_t>::min()), double(std::numeric_limits<int32_t>::max())));
}

// 0xRRGGBB with an alpha of 0 to 100 (100 when not given; NaN is 0).
swf::Rgba Color(Activation& act, std::span<const Value> args, size_t colorIndex) {
  // Callers must pass a valid colorIndex. The colour is masked to 24 bits, and alpha 0–100 is
  // scaled to 0–255: 50 gives 127.5, stored as 127, and a missing alpha gives 255.
  const uint32_t rgb = uint32_t(act.toInt32(args[colorIndex])) & 0xFFFFFF;
  double alpha = 100;
  if (colorIndex + 1 < args.size()) alpha = act.toNumber(args[colorIndex + 1]);
  alpha = std::isnan(alpha) ? 0 : std::clamp(alpha, 0.0, 100.0);
  return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), uint8_t(alpha * 255.0 / 100.0)};
}

Value BeginFill(Activation& act, Object* self, std::span<const Value> args) {
  StageClip* clip = ClipOf(self);
  if (!clip) return Value();
  // beginFill() with no colour, or with undefined, passes nullopt to the clip.
  if (!Given(args, 0)) {
    clip->beginFill(std::nullopt);
    return Value();
  }
  swf::FillStyle fill;
  fill.color = Color(act, args, 0);
  clip->beginFill(fill);
  return Value();
}

// The gradient's matrix: a box {matrixType: "box", x, y, w, h, r} in pixels
// and radians, or a matrix {a, b, c, d, tx, ty} that maps the gradient's
// square (819.2 pixels each way from its centre) into the clip.
swf::Matrix GradientMatrix(Activation& act, Object* object) {
  swf::Matrix m;
  // Non-finite values become 0, and the clamp keeps the int32 cast in range.
  const auto twips = [](double pixels) {
    return std::isfinite(pixels) ? int32_t(std::clamp(pixels * swf::kFilmTwipsPerPixel, -1e9, 1e9)) : 0;
  };
  // Any matrixType other than exactly "box" reads the a–ty form.
  if (act.toString(Member(act, object, "matrixType")) == "box") {
    const double x = NumberMember(act, object, "x");
    const double y = NumberMember(act, object, "y");
    const double width = NumberMember(act, object, "w");
    const double height = NumberMember(act, object, "h");
    const double angle = NumberMember(act, object, "r");
    const double cos = std::cos(angle);
    const double sin = std::sin(angle);
    // Example: w = 1638.4 and r = 0 give a = 1, so the square spans the box's width; tx is the box
    // centre x + w/2.
    m.a = width / 1638.4 * cos;
    m.b = width / 1638.4 * sin;
    m.c = -height / 1638.4 * sin;
    m.d = height / 1638.4 * cos;
    m.tx = twips(x + width / 2);
    m.ty = twips(y + height / 2);
  } else {
    m.a = NumberMember(act, object, "a");
    m.b = NumberMember(act, object, "b");
    m.c = NumberMember(act, object, "c");
    m.d = NumberMember(act, object, "d");
    m.tx = twips(NumberMember(act, object, "tx"));
    m.ty = twips(NumberMember(act, object, "ty"));
  }
  // tx and ty were already guarded by the lambda. This loop does the same for the four scale and
  // skew parts.
  for (double* part : {&m.a, &m.b, &m.c, &m.d}) {
    if (!std::isfinite(*part)) *part = 0;
  }
  return m;
}

// beginGradientFill(type, colors, alphas, ratios, matrix, spreadMethod,
// interpolationMethod, focalPointRatio). A call it cannot make sense of
// changes nothing.
Value BeginGradientFill(Activation& act, Object* self, std::span<const Value> args) {
  StageClip* clip = ClipOf(self);
  if (!clip || args.size() < 5) return Value();
  const std::string type = act.toString(args[0]);
  Object* colors = args[1].object();
  Object* alphas = args[2].object();
  Object* ratios = args[3].object();
  Object* matrix = args[4].object();
  // The type must be exactly "linear" or "radial", and all four of colors, alphas, ratios and
  // matrix must be objects.
  if ((type != "linear" && type != "radial") || !colors || !alphas || !ratios || !matrix) return Value();
  ArrayElements colorList(act, colors), alphaList(act, alphas), ratioList(act, ratios);
  const int32_t count = colorList.length();
  // The player takes at most 15 colours (8 before version 8).
  const int32_t most = act.version() >= 8 ? 15 : 8;
  // The three lists must be non-empty and the same length. Entries beyond the cap are then dropped
  // silently.
  if (count <= 0 || count != alphaList.length() || count != ratioList.length()) return Value();

  swf::FillStyle fill;
  fill.type = type == "linear" ? swf::FillType::LinearGradient : swf::FillType::RadialGradient;
  for (int32_t i = 0; i < std::min(count, most); ++i) {
    // Pairing the colour with its alpha lets Color read the alpha at index 1.
    const Value color[] = {colorList.get(i), alphaList.get(i)};
    double ratio = act.toNumber(ratioList.get(i));
    // The uint8 cast truncates, so 127.9 becomes 127.
    ratio = std::isnan(ratio) ? 0 : std::clamp(ratio, 0.0, 255.0);
    fill.gradient.records.push_back({uint8_t(ratio), Color(act, color, 0)});
  }
  fill.gradient.matrix = GradientMatrix(act, matrix);
  if (args.size() > 5) {
    const std::string spread = act.toString(args[5]);
    // Any other spread string keeps the default spread.
    if (spread == "reflect") fill.gradient.spread = swf::SpreadMode::Reflect;
    if (spread == "repeat") fill.gradient.spread = swf::SpreadMode::Repeat;
  }
  if (args.size() > 6 && act.toString(args[6]) == "linearRGB") {
    fill.gradient.interpolation = swf::InterpolationMode::Linear;
  }
  // Only a radial gradient can have a focal point. A focus of 0 or NaN leaves it plainly radial,
  // and any other value is clamped to -1..1.
  if (args.size() > 7 && fill.type == swf::FillType::RadialGradient) {
    const double focus = act.toNumber(args[7]);
    if (!std::isnan(focus) && focus != 0) {
      fill.type = swf::FillType::FocalRadialGradient;
      fill.gradient.focalPoint = std::clamp(focus, -1.0, 1.0);
    }
  }
  clip->beginFill(fill);
  return Value();
}

// Any unrecognised name, including "round", gives Round; JoinOf follows the same rule.
swf::CapStyle CapOf(const std::string& name) {
  if (name == "none") return swf::CapStyle::None;
  if (name == "square") return swf::CapStyle::Square;
  return swf::CapStyle::Round;
}

swf::JoinStyle JoinOf(const std::string& name) {
  if (name == "bevel") return swf::JoinStyle::Bevel;
  if (name == "miter") return swf::JoinStyle::Miter;
  return swf::JoinStyle::Round;
}

// lineStyle(thickness, rgb, alpha, pixelHinting, noScale, capsStyle,
// jointStyle, miterLimit); no thickness draws no lines.
Value LineStyle(Activation& act, Object* self, std::span<const Value> args) {
  StageClip* clip = ClipOf(self);
  if (!clip) return Value();
  // No thickness, or undefined, turns line drawing off for what follows.
  if (!Given(args, 0)) {
    clip->setLineStyle(std::nullopt);
    return Value();
  }
  swf::LineStyle line;
  double thickness = act.toNumber(args[0]);
  // NaN becomes 0, and the clamp to 255 pixels is applied before scaling to twips.
  thickness = std::isnan(thickness) ? 0 : std::clamp(thickness, 0.0, 255.0);
  line.width = uint16_t(thickness * swf::kFilmTwipsPerPixel);
  // The alpha at index 2 is read by Color as colorIndex + 1.
  if (args.size() > 1) line.color = Color(act, args, 1);
  if (args.size() > 3) line.pixelHinting = act.toBoolean(args[3]);
  if (args.size() > 4) {
    const std::string scaling = act.toString(args[4]);
    // "none" sets both flags, "vertical" sets only noHScale, and "horizontal" sets only noVScale.
    // Any other string, such as "normal", sets neither.
    line.noHScale = scaling == "none" || scaling == "vertical";
    line.noVScale = scaling == "none" || scaling == "horizontal";
  }
  if (args.size() > 5) line.startCap = line.endCap = CapOf(act.toString(args[5]));
  if (args.size() > 6) line.join = JoinOf(act.toString(args[6]));
  // The miter limit is read only when the join is Miter; NaN gives 3, and anything else is clamped
  // to 1..255.
  if (args.size() > 7 && line.join == swf::JoinStyle::Miter) {
    const double limit = act.toNumber(args[7]);
    line.miterLimit = std::isnan(limit) ? 3.0 : std::clamp(limit, 1.0, 255.0);
  }
  clip->setLineStyle(line);
  return Value();
}

Value MoveTo(Activation& act, Object* self, std::span<const Value> args) {
  StageClip* clip = ClipOf(self);
  // With fewer than two arguments the call is ignored.
  if (clip && args.size() >= 2) clip->moveTo(Twips(act, args[0]), Twips(act, args[1]));
  return Value();
}

Value LineTo(Activation& act, Object* self, std::span<const Value> args) {
  StageClip* clip = ClipOf(self);
  if (clip && args.size() >= 2) clip->lineTo(Twips(act, args[0]), Twips(act, args[1]));
  return Value();
}

Value CurveTo(Activation& act, Object* self, std::span<const Value> args) {
  StageClip* clip = ClipOf(self);
  if (!clip || args.size() < 4) return Value();
  // The control point comes first, then the anchor point; with fewer than four arguments nothing
  // is drawn.
  const int32_t controlX = Twips(act, args[0]);
  const int32_t controlY = Twips(act, args[1]);
  const int32_t x = Twips(act, args[2]);
  const int32_t y = Twips(act, args[3]);
  clip->curveTo(controlX, controlY, x, y);
  return Value();
}

Value EndFill(Activation&, Object* self, std::span<const Value>) {
  if (StageClip* clip = ClipOf(self)) clip->endFill();
  return Value();
}

Value Clear(Activation&, Object* self, std::span<const Value>) {
  if (StageClip* clip = ClipOf(self)) clip->clearDrawing();
  return Value();
}

}  // namespace

void InstallMovieClipDrawing(Runtime& runtime, Object* prototype) {
  // Every drawing method is hidden and exists only from version 6.
  const NativeMethod methods[] = {
      {"beginFill", BeginFill, kHidden | OnlyFrom6}, {"lineStyle", LineStyle, kHidden | OnlyFrom6},
      {"moveTo", MoveTo, kHidden | OnlyFrom6},       {"lineTo", LineTo, kHidden | OnlyFrom6},
      {"curveTo", CurveTo, kHidden | OnlyFrom6},     {"endFill", EndFill, kHidden | OnlyFrom6},
      {"clear", Clear, kHidden | OnlyFrom6},         {"beginGradientFill", BeginGradientFill, kHidden | OnlyFrom6},
  };
  runtime.defineMethods(prototype, methods);
}

}  // namespace avm1
