// What scripts see of a clip: its names and paths, its frames and its
// display properties, through avm1::StageClip.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "flash/avm1/ClipObject.h"
#include "flash/avm1/Runtime.h"
#include "flash/movie/Clip.h"
#include "flash/movie/Movie.h"

namespace movie {

namespace {

constexpr double kTwipsPerPixel = 20.0;

double ScaleOf(double a, double b) { return std::sqrt(a * a + b * b) * 100.0; }

}  // namespace

avm1::ClipObject* Clip::object() {
  if (!object_ && context_.runtime) {
    avm1::Runtime& runtime = *context_.runtime;
    object_ = runtime.heap().make<avm1::ClipObject>(runtime.prototypes().movieClip, runtime.caseSensitive(), this);
  }
  return object_;
}

avm1::StageClip* Clip::rootClip() {
  Clip* clip = this;
  while (clip->parent_) clip = clip->parent_;
  return clip;
}

avm1::StageClip* Clip::childClip(std::string_view name, bool caseSensitive) {
  for (auto& [depth, instance] : displayList_.instances()) {
    if (instance.clip && !instance.button && avm1::SameName(instance.name, name, caseSensitive)) {
      return instance.clip.get();
    }
  }
  return nullptr;
}

void Clip::childNames(std::vector<std::string>& names) const {
  for (const auto& [depth, instance] : displayList_.instances()) {
    if (instance.clip && !instance.button && !instance.name.empty()) names.push_back(instance.name);
  }
}

int Clip::version() const { return context_.film ? context_.film->header.version : 0; }

PlacedInstance* Clip::placement() const {
  if (!parent_) return nullptr;
  PlacedInstance* atDepth = parent_->displayList_.at(lastDepth_);
  if (atDepth && atDepth->clip.get() == this) return atDepth;
  for (auto& [depth, instance] : parent_->displayList_.instances()) {
    if (instance.clip.get() != this) continue;
    lastDepth_ = depth;
    return &instance;
  }
  return nullptr;
}

std::string Clip::name() const {
  const PlacedInstance* instance = placement();
  return instance ? instance->name : std::string();
}

void Clip::setName(const std::string& name) {
  if (PlacedInstance* instance = placement()) instance->name = name;
}

std::string Clip::slashPath() const {
  if (!parent_) return "/";
  const std::string above = parent_->slashPath();
  return (above == "/" ? std::string() : above) + "/" + name();
}

std::string Clip::dotPath() const {
  if (!parent_) return "_level0";
  return parent_->dotPath() + "." + name();
}

void Clip::gotoFrame(int frame, bool play) {
  gotoFrame(frame);
  playing_ = play;
}

bool Clip::gotoLabel(std::string_view label, bool play) {
  const int frame = findLabel(std::string(label));
  if (frame < 0) return false;
  gotoFrame(frame, play);
  return true;
}

double Clip::number(avm1::ClipProperty property) const {
  const PlacedInstance* instance = placement();
  const swf::Matrix matrix = instance ? instance->matrix : swf::Matrix{};
  switch (property) {
    case avm1::PropX:
      return matrix.tx / kTwipsPerPixel;
    case avm1::PropY:
      return matrix.ty / kTwipsPerPixel;
    case avm1::PropXScale:
      return ScaleOf(matrix.a, matrix.b);
    case avm1::PropYScale:
      return ScaleOf(matrix.c, matrix.d);
    case avm1::PropRotation:
      return std::atan2(matrix.b, matrix.a) * 180.0 / std::numbers::pi;
    case avm1::PropAlpha:
      return instance ? instance->colorTransform.alphaMult * 100.0 / 256.0 : 100.0;
    case avm1::PropVisible:
      return 1;
    case avm1::PropHighQuality:
      return 1;
    case avm1::PropQuality:
    case avm1::PropFocusRect:
      return 1;
    case avm1::PropSoundBufTime:
      return 5;
    default:
      return 0;
  }
}

void Clip::setNumber(avm1::ClipProperty property, double value) {
  PlacedInstance* instance = placement();
  if (!instance) return;
  swf::Matrix& matrix = instance->matrix;
  const double rotation = std::atan2(matrix.b, matrix.a);
  const double xScale = ScaleOf(matrix.a, matrix.b) / 100.0;
  const double yScale = ScaleOf(matrix.c, matrix.d) / 100.0;
  constexpr double kFarthest = 107374182.0;  // pixels a 32-bit twip count can hold
  switch (property) {
    case avm1::PropX:
      matrix.tx = static_cast<int32_t>(std::clamp(value, -kFarthest, kFarthest) * kTwipsPerPixel);
      break;
    case avm1::PropY:
      matrix.ty = static_cast<int32_t>(std::clamp(value, -kFarthest, kFarthest) * kTwipsPerPixel);
      break;
    case avm1::PropXScale:
      matrix.a = std::cos(rotation) * value / 100.0;
      matrix.b = std::sin(rotation) * value / 100.0;
      break;
    case avm1::PropYScale:
      matrix.c = -std::sin(rotation) * value / 100.0;
      matrix.d = std::cos(rotation) * value / 100.0;
      break;
    case avm1::PropRotation: {
      const double radians = value * std::numbers::pi / 180.0;
      matrix.a = std::cos(radians) * xScale;
      matrix.b = std::sin(radians) * xScale;
      matrix.c = -std::sin(radians) * yScale;
      matrix.d = std::cos(radians) * yScale;
      break;
    }
    case avm1::PropAlpha:
      instance->colorTransform.alphaMult = static_cast<int16_t>(std::clamp(value * 2.56, -32768.0, 32767.0));
      break;
    default:
      return;
  }
  instance->changedAt = ++context_.generation;
}

}  // namespace movie
