// Where a clip is and how big: its display properties (_x, _xscale,
// _rotation, _width, _alpha, _visible...), its bounds and its transforms as
// scripts see them (avm1::StageClip).
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "flash/movie/Clip.h"
#include "flash/movie/Movie.h"
#include "flash/movie/TextField.h"
#include "flash/swf/BitmapDefinitions.h"
#include "flash/swf/FilmTwips.h"
#include "flash/swf/VideoDefinitions.h"
#include "flash/swf/FontDefinitions.h"
#include "flash/swf/MorphDefinitions.h"

namespace movie {

namespace {

constexpr double kTwipsPerPixel = swf::kFilmTwipsPerPixel;
constexpr double kDegrees = 180.0 / std::numbers::pi;

// What a character draws by itself, in its own coordinates; sprites and
// buttons draw through the clips that hold their children.
Box SelfBounds(const PlacedInstance& instance) {
  const swf::Character* character = instance.character;
  // A text field's box is its clip's: scripts may have changed it.
  if (!character || (instance.clip && instance.clip->liveText())) return {};
  switch (character->kind) {
    case swf::CharacterKind::Shape:
      return Box::of(static_cast<const swf::ShapeDefinition*>(character)->bounds);
    case swf::CharacterKind::Text:
      return Box::of(static_cast<const swf::TextDefinition*>(character)->bounds);
    case swf::CharacterKind::EditText:
      return Box::of(static_cast<const swf::EditTextDefinition*>(character)->bounds);
    case swf::CharacterKind::MorphShape:
      // Scripts are told the start shape's bounds whatever the ratio.
      return Box::of(static_cast<const swf::MorphShapeDefinition*>(character)->startBounds);
    case swf::CharacterKind::Video: {
      const auto* video = static_cast<const swf::VideoStreamDefinition*>(character);
      if (!video->width || !video->height) return {};
      return {0, 0, video->width * 20, video->height * 20, false};
    }
    case swf::CharacterKind::Bitmap: {
      const auto* bitmap = static_cast<const swf::BitmapDefinition*>(character);
      if (!bitmap->width || !bitmap->height) return {};
      return {0, 0, bitmap->width * 20, bitmap->height * 20, false};
    }
    default:
      return {};
  }
}

// Fixed 8.8, as colour transforms keep their multipliers: truncated, saturated.
int16_t ToFixed8(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int16_t>(std::clamp(std::trunc(value * 256.0), -32768.0, 32767.0));
}

int16_t ToOffset(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int16_t>(std::clamp(std::trunc(value), -32768.0, 32767.0));
}

// Any infinity lands at the far negative end, as in the player.
int32_t PositionTwips(double pixels) {
  return PixelsToTwips(std::isinf(pixels) ? -std::numeric_limits<double>::infinity() : pixels);
}

// _xscale, _yscale and _rotation of the matrix, unless scripts set them for it.
PlacedInstance::ScaleRotation& ScaleRotationOf(PlacedInstance& instance) {
  auto& cache = instance.scaleRotation;
  const swf::Matrix& m = instance.matrix;
  // NaN (an infinite scale times a zero sine) matches itself here.
  const auto same = [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); };
  const bool sameBasis =
      same(cache.basis.a, m.a) && same(cache.basis.b, m.b) && same(cache.basis.c, m.c) && same(cache.basis.d, m.d);
  if (!cache.known || !sameBasis) {
    cache.basis = m;
    cache.xScale = std::sqrt(m.a * m.a + m.b * m.b);
    cache.yScale = std::sqrt(m.c * m.c + m.d * m.d);
    cache.rotation = std::atan2(m.b, m.a);
    cache.skew = std::atan2(-m.c, m.d) - cache.rotation;
    cache.known = true;
  }
  return cache;
}

// Rebuilds the matrix from the scales and rotation scripts gave; a NaN
// scale or rotation counts as 0 there.
void ApplyScaleRotation(PlacedInstance& instance) {
  auto& cache = instance.scaleRotation;
  const auto finite = [](double v) { return std::isnan(v) ? 0.0 : v; };
  const double rotation = finite(cache.rotation);
  const double xScale = finite(cache.xScale);
  const double yScale = finite(cache.yScale);
  swf::Matrix& m = instance.matrix;
  m.a = xScale * std::cos(rotation);
  m.b = xScale * std::sin(rotation);
  m.c = -yScale * std::sin(rotation + cache.skew);
  m.d = yScale * std::cos(rotation + cache.skew);
  cache.basis = m;
}

}  // namespace

PlacedInstance* Clip::placement() const {
  if (!parent_) {
    if (!rootPlacement_) rootPlacement_ = std::make_unique<PlacedInstance>();
    return rootPlacement_.get();
  }
  PlacedInstance* atDepth = parent_->displayList_.at(lastDepth_);
  if (atDepth && atDepth->clip.get() == this) return atDepth;
  for (auto& [depth, instance] : parent_->displayList_.instances()) {
    if (instance.clip.get() != this) continue;
    lastDepth_ = depth;
    return &instance;
  }
  return nullptr;
}

Box Clip::contentBounds(const Affine& toSpace) const {
  Box box;
  if (text_) box = Box::of(text_->box()).transformed(toSpace);
  if (video_ && video_->definition && video_->definition->width && video_->definition->height) {
    const Box area{0, 0, video_->definition->width * 20, video_->definition->height * 20, false};
    box.unite(area.transformed(toSpace));
  }
  if (drawing_) box.unite(drawing_->bounds().transformed(toSpace));
  for (const auto& [depth, instance] : displayList_.instances()) {
    const Affine child = toSpace * Affine::of(instance.matrix);
    box.unite(SelfBounds(instance).transformed(child));
    if (instance.clip) box.unite(instance.clip->contentBounds(child));
  }
  return box;
}

Affine Clip::toStage() const {
  Affine matrix;
  for (const Clip* clip = this; clip; clip = clip->parent_) {
    if (const PlacedInstance* instance = clip->placement()) matrix = Affine::of(instance->matrix) * matrix;
  }
  return matrix;
}

// The pointer in this clip's own space, in pixels.
double Clip::mouseInside(bool wantX) const {
  if (!context_.runtime) return 0;
  const avm1::PlayerState& player = context_.runtime->player();
  const std::optional<Affine> fromStage = toStage().inverse();
  if (!fromStage) return 0;
  const double local = wantX ? fromStage->mapX(player.mouseX, player.mouseY) : fromStage->mapY(player.mouseX, player.mouseY);
  return std::round(local) / kTwipsPerPixel;
}

// A text field's position is its box's corner: where the box's top left
// lands in the parent, less the matrix's own offset.
int32_t Clip::textBoxOffset(const swf::Matrix& matrix, bool horizontal) const {
  if (!text_) return 0;
  const swf::Rect& box = text_->box();
  const double offset = horizontal ? matrix.a * box.xMin + matrix.c * box.yMin : matrix.b * box.xMin + matrix.d * box.yMin;
  return static_cast<int32_t>(std::lround(offset));
}

double Clip::displayNumber(avm1::ClipProperty property) const {
  PlacedInstance* instance = placement();
  if (!instance) return 0;
  const swf::Matrix& matrix = instance->matrix;
  switch (property) {
    case avm1::PropX:
      return (matrix.tx + textBoxOffset(matrix, true)) / kTwipsPerPixel;
    case avm1::PropY:
      return (matrix.ty + textBoxOffset(matrix, false)) / kTwipsPerPixel;
    case avm1::PropXScale:
      return ScaleRotationOf(*instance).xScale * 100.0;
    case avm1::PropYScale:
      return ScaleRotationOf(*instance).yScale * 100.0;
    case avm1::PropRotation:
      return ScaleRotationOf(*instance).rotation * kDegrees;
    case avm1::PropAlpha:
      return instance->colorTransform.alphaMult * 100.0 / 256.0;
    case avm1::PropVisible:
      return instance->visible ? 1 : 0;
    case avm1::PropWidth:
      return contentBounds(Affine::of(matrix)).width() / kTwipsPerPixel;
    case avm1::PropHeight:
      return contentBounds(Affine::of(matrix)).height() / kTwipsPerPixel;
    case avm1::PropXMouse:
    case avm1::PropYMouse:
      return mouseInside(property == avm1::PropXMouse);
    default:
      return 0;
  }
}

void Clip::setDisplayNumber(avm1::ClipProperty property, double value) {
  PlacedInstance* instance = placement();
  if (!instance || std::isnan(value)) return;
  swf::Matrix& matrix = instance->matrix;
  switch (property) {
    case avm1::PropX:
      matrix.tx = PositionTwips(value) - textBoxOffset(matrix, true);
      break;
    case avm1::PropY:
      matrix.ty = PositionTwips(value) - textBoxOffset(matrix, false);
      break;
    case avm1::PropXScale:
      ScaleRotationOf(*instance).xScale = value / 100.0;
      ApplyScaleRotation(*instance);
      break;
    case avm1::PropYScale:
      ScaleRotationOf(*instance).yScale = value / 100.0;
      ApplyScaleRotation(*instance);
      break;
    case avm1::PropRotation: {
      double degrees = std::fmod(value, 360.0);
      if (degrees < -180.0) degrees += 360.0;
      if (degrees > 180.0) degrees -= 360.0;
      ScaleRotationOf(*instance).rotation = degrees / kDegrees;
      // An infinite angle reads back as NaN and leaves the matrix alone.
      if (!std::isnan(degrees)) ApplyScaleRotation(*instance);
      break;
    }
    case avm1::PropAlpha:
      instance->colorTransform.alphaMult = ToFixed8(std::isinf(value) ? 0.0 : value / 100.0);
      break;
    case avm1::PropVisible:
      instance->visible = value != 0;
      instance->changedAt = ++context_.generation;
      return;  // showing or hiding is no move: the timeline still moves it
    case avm1::PropWidth:
    case avm1::PropHeight: {
      if (text_) {
        // A text field's box takes the size; the text keeps its scale.
        const auto& cache = ScaleRotationOf(*instance);
        const double scale = property == avm1::PropWidth ? cache.xScale : cache.yScale;
        if (scale == 0) return;
        if (property == avm1::PropWidth) text_->setBoxWidth(value / scale);
        if (property == avm1::PropHeight) text_->setBoxHeight(value / scale);
        break;
      }
      // The player's rule for a rotated clip: the box around the turned
      // content is to get the new size along one axis, the other axis
      // keeping its extent.
      const Box own = contentBounds(Affine{});
      const double width = own.width() / kTwipsPerPixel;
      const double height = own.height() / kTwipsPerPixel;
      auto& cache = ScaleRotationOf(*instance);
      const double cos = std::abs(std::cos(cache.rotation));
      const double sin = std::abs(std::sin(cache.rotation));
      const bool alongX = property == avm1::PropWidth;
      const double target = alongX ? width : height;
      const double aspect = alongX ? height / width : width / height;
      const double toX = target != 0 ? value / width : 0;
      const double toY = target != 0 ? value / height : 0;
      double xScale, yScale;
      if (alongX) {
        xScale = aspect * (cos * toX + sin * toY) / ((cos + aspect * sin) * (aspect * cos + sin));
        yScale = (sin * cache.xScale + aspect * cos * cache.yScale) / (aspect * cos + sin);
      } else {
        xScale = (aspect * cos * cache.xScale + sin * cache.yScale) / (aspect * cos + sin);
        yScale = aspect * (sin * toX + cos * toY) / ((cos + aspect * sin) * (aspect * cos + sin));
      }
      cache.xScale = std::isfinite(xScale) ? xScale : 0;
      cache.yScale = std::isfinite(yScale) ? yScale : 0;
      ApplyScaleRotation(*instance);
      break;
    }
    default:
      return;
  }
  instance->transformedByScript = true;
  instance->changedAt = ++context_.generation;
}

avm1::StageRect Clip::boundsIn(avm1::StageClip* space) {
  Box box;
  if (!space) {
    box = contentBounds(toStage());
  } else {
    // As getBounds measures: the box in the clip's own coordinates, carried
    // whole into the other space (not the tighter box around each child).
    box = contentBounds(Affine{});
    if (space != this) {
      const auto* target = dynamic_cast<Clip*>(space);
      const std::optional<Affine> fromStage = target ? target->toStage().inverse() : std::nullopt;
      box = box.transformed(fromStage.value_or(Affine{}) * toStage());
    }
  }
  if (box.empty) return {};
  return {box.xMin / kTwipsPerPixel, box.yMin / kTwipsPerPixel, box.xMax / kTwipsPerPixel, box.yMax / kTwipsPerPixel,
          false};
}

avm1::StageMatrix Clip::matrix() const {
  const PlacedInstance* instance = placement();
  const swf::Matrix m = instance ? instance->matrix : swf::Matrix{};
  return {m.a, m.b, m.c, m.d, m.tx / kTwipsPerPixel, m.ty / kTwipsPerPixel};
}

void Clip::setMatrix(const avm1::StageMatrix& m) {
  PlacedInstance* instance = placement();
  if (!instance) return;
  const auto finite = [](double v) { return std::isfinite(v) ? v : 0.0; };
  instance->matrix = {finite(m.a), finite(m.b), finite(m.c), finite(m.d), PixelsToTwips(m.tx), PixelsToTwips(m.ty)};
  instance->transformedByScript = true;
  instance->changedAt = ++context_.generation;
}

avm1::StageMatrix Clip::concatenatedMatrix() const {
  const Affine m = toStage();
  return {m.a, m.b, m.c, m.d, m.tx / kTwipsPerPixel, m.ty / kTwipsPerPixel};
}

avm1::StageColorTransform Clip::colorTransform() const {
  const PlacedInstance* instance = placement();
  const swf::ColorTransform t = instance ? instance->colorTransform : swf::ColorTransform{};
  return {t.redMult / 256.0, t.greenMult / 256.0, t.blueMult / 256.0, t.alphaMult / 256.0,
          double(t.redAdd),  double(t.greenAdd),  double(t.blueAdd),  double(t.alphaAdd)};
}

void Clip::setColorTransform(const avm1::StageColorTransform& t) {
  PlacedInstance* instance = placement();
  if (!instance) return;
  instance->colorTransform = {ToFixed8(t.redMult), ToFixed8(t.greenMult), ToFixed8(t.blueMult), ToFixed8(t.alphaMult),
                              ToOffset(t.redAdd),  ToOffset(t.greenAdd),  ToOffset(t.blueAdd),  ToOffset(t.alphaAdd)};
  instance->transformedByScript = true;
  instance->changedAt = ++context_.generation;
}

avm1::StageLook Clip::look() const {
  const PlacedInstance* instance = placement();
  if (!instance) return {};
  return {instance->blendMode, instance->filters, instance->cacheAsBitmap, instance->opaqueBackground};
}

void Clip::setLook(const avm1::StageLook& look) {
  PlacedInstance* instance = placement();
  if (!instance) return;
  instance->blendMode = look.blendMode;
  instance->filters = look.filters;
  instance->cacheAsBitmap = look.cacheAsBitmap;
  instance->opaqueBackground = look.opaqueBackground;
  instance->changedAt = ++context_.generation;
}

bool Clip::hitTest(double x, double y, bool /*shapeFlag*/) {
  // Outlines live in the renderer; the movie tests against the bounds for both kinds.
  return contentBounds(toStage()).contains(x * kTwipsPerPixel, y * kTwipsPerPixel);
}

}  // namespace movie
