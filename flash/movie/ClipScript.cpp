// What scripts see of a clip: its names and paths, its frames and its
// display properties, through avm1::StageClip.
#include "flash/avm1/ClipObject.h"
#include "flash/avm1/Runtime.h"
#include "flash/movie/Clip.h"
#include "flash/movie/Movie.h"

namespace movie {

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
  switch (property) {
    case avm1::PropHighQuality:
    case avm1::PropQuality:
    case avm1::PropFocusRect:
      return 1;
    case avm1::PropSoundBufTime:
      return 5;
    default:
      return displayNumber(property);
  }
}

void Clip::setNumber(avm1::ClipProperty property, double value) { setDisplayNumber(property, value); }

}  // namespace movie
