// What scripts see of a clip: its names and paths, its frames and its
// display properties, through avm1::StageClip.
#include <cmath>
#include <cstdint>

#include "flash/avm1/ClipObject.h"
#include "flash/avm1/Runtime.h"
#include "flash/movie/Clip.h"
#include "flash/movie/Movie.h"
#include "flash/movie/TextField.h"
#include "flash/avm1/globals/Globals.h"

namespace movie {

// Made on the first call and then kept; with no runtime it returns null and tries again on the
// next call. The prototype follows the clip's kind, checked in this order: a text field wins over
// a button, a button over a video, and anything else is a movie clip.
avm1::ClipObject* Clip::object() {
  if (!object_ && context_.runtime) {
    avm1::Runtime& runtime = *context_.runtime;
    avm1::Object* proto = text_       ? runtime.prototypes().textField
                          : isButton() ? runtime.prototypes().button
                          : video_     ? runtime.prototypes().video
                                       : runtime.prototypes().movieClip;
    object_ = runtime.heap().make<avm1::ClipObject>(proto, runtime.caseSensitive(), this);
    // A text field tells its own handlers of changes, and any listeners.
    if (text_) avm1::MakeSelfListeningBroadcaster(runtime, object_);
  }
  return object_;
}

// The named font is looked up only when the definition gives an id and a film is there, and every
// font of the dictionary goes along too. Without a film the field is read as version 8.
void Clip::becomeTextField(const swf::EditTextFields& definition) {
  const swf::FontDefinition* font =
      definition.fontId && film_ ? film_->dictionary.font(*definition.fontId) : nullptr;
  std::vector<const swf::FontDefinition*> fonts;
  if (film_) fonts = film_->dictionary.fonts();
  text_ = std::make_unique<TextField>(definition, font, std::move(fonts), context_.generation,
                                      film_ ? film_->header.version : 8);
  // A field has its one frame from the start, not from its first tick: a
  // timeline that goes back and places it again shows it at once.
  currentFrame_ = 0;
}

avm1::StageText* Clip::textField() { return text_.get(); }

bool Clip::isButton() const {
  const PlacedInstance* instance = placement();
  return instance && instance->button;
}

// Needs a text field, as text_ is read unchecked. The variable is read in the parent's scope;
// while it is unset, only the first call writes the field's text into it. Once set, it is shown
// (as HTML or plain, per the settings) on the first call, and after that only when it differs from
// the value last shown. So this method never overwrites the field while the variable keeps its
// value. Example: a script sets it to 5, the field shows 5, and later calls with 5 do nothing.
void Clip::showBoundVariable() {
  const std::string& variable = text_->settings().variable;
  if (variable.empty() || !parent_ || !context_.runtime) return;
  avm1::ClipObject* scope = parent_->object();
  const std::optional<std::string> value = context_.runtime->variableText(scope, variable);
  if (!value) {
    if (!text_->boundOnce) context_.runtime->setVariableText(scope, variable, text_->text());
  } else if (!text_->boundOnce || *value != text_->lastBoundValue) {
    text_->lastBoundValue = *value;
    if (text_->settings().html) {
      text_->setHtmlText(*value);
    } else {
      text_->setText(*value);
    }
  }
  text_->boundOnce = true;
}

avm1::StageClip* Clip::rootClip() {
  Clip* clip = this;
  while (clip->parent_) clip = clip->parent_;
  return clip;
}

// From version 7 the walk stops at the first clip, this one included, whose lockRoot_ is set, else
// at the top.
avm1::StageClip* Clip::scriptRoot() {
  // Films before version 7 keep the main timeline as _root.
  if (version() < 7) return rootClip();
  Clip* clip = this;
  while (clip->parent_ && !clip->lockRoot_) clip = clip->parent_;
  return clip;
}

avm1::StageClip* Clip::childClip(std::string_view name, bool caseSensitive) {
  // A name never noted in this list cannot match, so most lookups end here without a scan. The
  // scan runs in ascending depth, so of two children with the same name the lower depth wins.
  if (!displayList_.mayHoldName(name)) return nullptr;
  for (auto& [depth, instance] : displayList_.instances()) {
    if (!avm1::SameName(instance.name, name, caseSensitive)) continue;
    // A named shape has no object of its own: the clip holding it stands in.
    if (instance.clip) return instance.clip.get();
    return this;
  }
  return nullptr;
}

// Only children with a clip of their own and a name; named shapes, which childClip still finds,
// are left out. Appends without clearing names.
void Clip::childNames(std::vector<std::string>& names) const {
  for (const auto& [depth, instance] : displayList_.instances()) {
    if (instance.clip && !instance.name.empty()) names.push_back(instance.name);
  }
}

void Clip::children(std::vector<avm1::StageClip*>& out) {
  for (auto& [depth, instance] : displayList_.instances()) {
    if (instance.clip) out.push_back(instance.clip.get());
  }
}

int Clip::version() const { return film_ ? film_->header.version : 0; }

std::string Clip::name() const {
  const PlacedInstance* instance = placement();
  return instance ? instance->name : std::string();
}

// With no placement nothing changes. The new name is noted in the parent's list so childClip can
// find it; the old name stays noted.
void Clip::setName(const std::string& name) {
  if (PlacedInstance* instance = placement()) {
    instance->name = name;
    if (parent_) parent_->displayList_.noteName(name);
  }
}

// Example: the top clip gives "/", its child a gives "/a", and a's child b gives "/a/b"; the check
// keeps the top's slash from doubling.
std::string Clip::slashPath() const {
  if (!parent_) return "/";
  const std::string above = parent_->slashPath();
  return (above == "/" ? std::string() : above) + "/" + name();
}

// Example: on level 0, a child a holding b gives "_level0.a.b".
std::string Clip::dotPath() const {
  if (!parent_) return "_level" + std::to_string(level_);
  return parent_->dotPath() + "." + name();
}

void Clip::gotoFrame(int frame, bool play) {
  // Set first: a stream sound plays from the frame gone to only if the clip plays on.
  playing_ = play;
  gotoFrame(frame);
}

bool Clip::gotoLabel(std::string_view label, bool play) {
  // A negative frame from findLabel means no such label; then nothing changes, the playing state
  // included.
  const int frame = findLabel(std::string(label));
  if (frame < 0) return false;
  gotoFrame(frame, play);
  return true;
}

std::vector<std::shared_ptr<const std::vector<uint8_t>>> Clip::frameCode(int frame) const {
  std::vector<std::shared_ptr<const std::vector<uint8_t>>> code;
  // An out-of-range frame gives an empty list. Only the shared pointers are copied, in the order
  // the frame holds its blocks.
  if (frame < 0 || frame >= frames_->count()) return code;
  for (const swf::ActionBlock& block : frames_->frames[static_cast<size_t>(frame)].actions) code.push_back(block.code);
  return code;
}

double Clip::number(avm1::ClipProperty property) const {
  const MovieContext::StageSettings& stage = context_.stageSettings;
  switch (property) {
    case avm1::PropHighQuality:
      // _highquality is derived from quality: 3 gives 2, 2 gives 1, and any other quality gives 0.
      return stage.quality == 3 ? 2 : stage.quality == 2 ? 1 : 0;
    case avm1::PropQuality:
      return stage.quality;
    case avm1::PropFocusRect:
      return stage.focusRect ? 1 : 0;
    case avm1::PropSoundBufTime:
      return stage.soundBufferSeconds;
    default:
      return displayNumber(property);
  }
}

void Clip::setNumber(avm1::ClipProperty property, double value) {
  MovieContext::StageSettings& stage = context_.stageSettings;
  switch (property) {
    // Examples: 2 sets quality 3; 0 sets 0; 1, 0.5 or -1 set 2; NaN leaves it.
    case avm1::PropHighQuality:
      // 0 is LOW, above 1.5 BEST, anything else HIGH.
      if (!std::isnan(value)) stage.quality = value > 1.5 ? 3 : value == 0 ? 0 : 2;
      return;
    case avm1::PropQuality:
      // NaN and values outside 0 to 3 are ignored; 2.7 is truncated to 2.
      if (value >= 0 && value <= 3) stage.quality = static_cast<int>(value);
      return;
    case avm1::PropFocusRect:
      // NaN compares unequal to 0, so it turns the focus rectangle on.
      stage.focusRect = value != 0;
      return;
    case avm1::PropSoundBufTime:
      // Whole seconds; what does not fit in 32 bits becomes the lowest value.
      if (std::isnan(value)) return;
      // The cast truncates toward zero: 3.9 gives 3, -3.9 gives -3, and 3e9 gives INT32_MIN.
      stage.soundBufferSeconds = std::abs(value) < 2147483648.0 ? static_cast<int>(value) : INT32_MIN;
      return;
    default:
      setDisplayNumber(property, value);
  }
}

// The drawing methods. Each change counts as a visible one.
ClipDrawing& Clip::drawingToChange() {
  // Counted before the drawing is made or changed, so even the call that creates it counts as a
  // visible change.
  ++context_.generation;
  if (!drawing_) drawing_ = std::make_unique<ClipDrawing>();
  return *drawing_;
}

void Clip::beginFill(std::optional<swf::FillStyle> fill) { drawingToChange().beginFill(std::move(fill)); }
void Clip::endFill() { drawingToChange().endFill(); }
void Clip::setLineStyle(std::optional<swf::LineStyle> line) { drawingToChange().setLineStyle(std::move(line)); }
void Clip::moveTo(int32_t x, int32_t y) { drawingToChange().moveTo({x, y}); }
void Clip::lineTo(int32_t x, int32_t y) { drawingToChange().lineTo({x, y}); }
void Clip::curveTo(int32_t controlX, int32_t controlY, int32_t x, int32_t y) {
  drawingToChange().curveTo({controlX, controlY}, {x, y});
}
void Clip::clearDrawing() {
  // A clip that never drew gets no drawing, and its generation stays as it was.
  if (drawing_) drawingToChange().clear();
}

}  // namespace movie
