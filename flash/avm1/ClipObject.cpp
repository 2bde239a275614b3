/*
 * Gives a stage clip's script object its display properties, its children by instance name,
 * _parent, _root and _levelN, all read through the StageClip. The property index from
 * ClipPropertyIndex is cast straight to ClipProperty, so kPropertyNames must stay in enum order.
 * ClipPropertyValue and SetClipProperty convert between stage numbers and script values. Once the
 * object is detached, getSpecial, setSpecial and typeName resolve its kept path from level 0 and
 * forward to whatever object stands there. ResolveClipPath walks slash and dot paths one part at a
 * time.
 */
#include "flash/avm1/ClipObject.h"

#include <array>
#include <cmath>

#include "flash/avm1/Activation.h"
#include "flash/avm1/Runtime.h"

namespace avm1 {

namespace {

constexpr std::array<std::string_view, kClipPropertyCount> kPropertyNames = {
    "_x",         "_y",        "_xscale",   "_yscale",     "_currentframe", "_totalframes",
    "_alpha",     "_visible",  "_width",    "_height",     "_rotation",     "_target",
    "_framesloaded", "_name",  "_droptarget", "_url",      "_highquality",  "_focusrect",
    "_soundbuftime", "_quality", "_xmouse", "_ymouse"};

// Needs at least one digit after "_level", so "_level7" gives 7 and "_level" alone fails. Digits
// are refused once the value passes 100000, so the int stays below 1000010.
bool IsLevelName(std::string_view name, int& level) {
  if (name.size() < 7 || !SameName(name.substr(0, 6), "_level", false)) return false;
  level = 0;
  for (const char c : name.substr(6)) {
    if (c < '0' || c > '9' || level > 100000) return false;
    level = level * 10 + (c - '0');
  }
  return true;
}

}  // namespace

int ClipPropertyIndex(std::string_view name) {
  // Names are always matched without regard to case, whatever the film's setting.
  if (name.empty() || name[0] != '_') return -1;
  for (size_t i = 0; i < kPropertyNames.size(); ++i) {
    if (SameName(name, kPropertyNames[i], false)) return static_cast<int>(i);
  }
  return -1;
}

// _quality by its number (StageClip::number), from lowest to best.
constexpr const char* kQualityNames[] = {"LOW", "MEDIUM", "HIGH", "BEST"};

Value ClipPropertyValue(StageClip& clip, ClipProperty property) {
  switch (property) {
    case PropCurrentFrame:
      // The stage counts frames from 0, while scripts see them from 1.
      return Value(static_cast<double>(clip.currentFrame() + 1));
    case PropTotalFrames:
      return Value(static_cast<double>(clip.totalFrames()));
    case PropFramesLoaded:
      return Value(static_cast<double>(clip.framesLoaded()));
    case PropTarget:
      return Value(clip.slashPath());
    case PropName:
      return Value(clip.name());
    case PropDropTarget: {
      const auto* object = dynamic_cast<const ClipObject*>(clip.object());
      return Value(object ? object->dropTarget() : std::string());
    }
    case PropUrl:
      return Value(std::string());
    case PropVisible:
      return Value(clip.number(property) != 0);
    case PropQuality: {
      const auto index = static_cast<size_t>(clip.number(property));
      // Stage numbers 0 to 3 name the qualities, so 3 reads "BEST"; a number out of range reads
      // "HIGH".
      return Value(index < std::size(kQualityNames) ? kQualityNames[index] : "HIGH");
    }
    case PropFocusRect: {
      // The stage's setting, a number before version 6; other clips have
      // none of their own (null) until a script gives them one.
      if (clip.version() <= 5) return Value(clip.number(property));
      // From version 6, the root clip's stage setting reads as a boolean.
      if (!clip.parentClip()) return Value(clip.number(property) != 0);
      const auto* object = dynamic_cast<const ClipObject*>(clip.object());
      if (object && object->focusRect()) return Value(*object->focusRect());
      return Value(static_cast<Object*>(nullptr));
    }
    default:
      return Value(clip.number(property));
  }
}

void SetClipProperty(Activation& activation, StageClip& clip, ClipProperty property, const Value& value) {
  switch (property) {
    case PropName:
      clip.setName(activation.toString(value));
      return;
    case PropCurrentFrame:
    case PropTotalFrames:
    case PropFramesLoaded:
    case PropTarget:
    case PropDropTarget:
    case PropUrl:
    case PropXMouse:
    case PropYMouse:
      return;  // read-only
    case PropQuality: {
      const std::string name = activation.toString(value);
      // Matching ignores case, so "best" stores 3; an unknown name leaves the quality unchanged.
      for (size_t i = 0; i < std::size(kQualityNames); ++i) {
        if (SameName(name, kQualityNames[i], false)) clip.setNumber(property, static_cast<double>(i));
      }
      return;
    }
    case PropFocusRect: {
      if (clip.version() > 5 && clip.parentClip()) {
        // A clip's own setting: null or undefined take it away, anything
        // else counts as a boolean.
        auto* object = dynamic_cast<ClipObject*>(clip.object());
        if (!object) return;
        object->setFocusRect(value.isNullish() ? std::nullopt : std::optional<bool>(activation.toBoolean(value)));
        return;
      }
      if (value.isNullish()) return;
      // An object counts as 0 without being asked for a number.
      const double number = value.isObject() ? 0.0 : activation.toNumber(value);
      // Any non-zero number stores 1, so 5 becomes 1; a string such as "abc" gives NaN and changes
      // nothing.
      if (!std::isnan(number)) clip.setNumber(property, number != 0 ? 1 : 0);
      return;
    }
    default: {
      // undefined, null and what is not a number leave the property as it
      // was; _visible too is a number ("false" is NaN and changes nothing).
      if (value.isUndefined() || value.isNull()) return;
      const double number = activation.toNumber(value);
      if (!std::isnan(number)) clip.setNumber(property, number);
    }
  }
}

std::string_view ClipObject::typeName(Activation& activation) {
  // While attached, the kind is fixed by the text, button and video flags taken at construction.
  if (clip_) return typeName();
  StageClip* now = resolve(activation);
  Object* standIn = now ? now->object() : nullptr;
  return standIn && standIn != this ? standIn->typeName() : "movieclip";
}

StageClip* ClipObject::resolve(Activation& activation) {
  // An attached clip is returned as is; a detached one without a path resolves to nothing.
  if (clip_ || path_.empty()) return clip_;
  StageHost* stage = activation.runtime().stage();
  StageClip* level = stage ? stage->level(0) : nullptr;
  // Stored paths are resolved from level 0, so a path that begins with "_level0" reaches the same
  // clip from anywhere.
  return level ? ResolveClipPath(activation, level, path_) : nullptr;
}

bool ClipObject::getSpecial(Activation& activation, std::string_view name, Value& out) {
  if (!clip_) {
    // A clip that left: its members are those of the clip at its path now.
    // With none there, a clip reads what it kept; a text field keeps nothing.
    StageClip* now = resolve(activation);
    Object* standIn = now ? now->object() : nullptr;
    if (!standIn && isText_ && !path_.empty()) {
      out = Value();
      return true;
    }
    // Returning false lets the name be read as an ordinary property. This also happens when the
    // path resolves back to this object, which prevents the lookup from forwarding to itself.
    if (!standIn || standIn == this) return false;
    out = activation.getMember(Value(standIn), name);
    return true;
  }
  if (name.empty()) return false;
  if (name[0] == '_') {
    const int index = ClipPropertyIndex(name);
    if (index >= 0) {
      // Text fields and buttons have no frames.
      const bool frames = index == PropCurrentFrame || index == PropTotalFrames || index == PropFramesLoaded;
      // Frame properties of text fields and buttons read as undefined instead of the stage's
      // numbers.
      out = (isText_ || isButton_) && frames ? Value() : ClipPropertyValue(*clip_, static_cast<ClipProperty>(index));
      return true;
    }
    // A variable a script named _parent, _root or _levelN hides the clip it names.
    if (own(name)) return false;
    if (SameName(name, "_parent", caseSensitive())) {
      StageClip* parent = clip_->parentClip();
      out = parent ? Value(static_cast<Object*>(parent->object())) : Value();
      return true;
    }
    if (SameName(name, "_root", caseSensitive())) {
      out = Value(static_cast<Object*>(clip_->scriptRoot()->object()));
      return true;
    }
    int level = 0;
    if (IsLevelName(name, level)) {
      // Reads undefined when the stage has no clip at that level.
      StageClip* found = activation.runtime().stage() ? activation.runtime().stage()->level(level) : nullptr;
      out = found ? Value(static_cast<Object*>(found->object())) : Value();
      return true;
    }
  }
  // Variables come before children of the same name.
  if (own(name)) return false;
  // Child lookup follows the object's case sensitivity.
  if (StageClip* child = clip_->childClip(name, caseSensitive())) {
    out = Value(static_cast<Object*>(child->object()));
    return true;
  }
  return false;
}

bool ClipObject::setSpecial(Activation& activation, std::string_view name, const Value& value) {
  if (!clip_) {
    StageClip* now = resolve(activation);
    Object* standIn = now ? now->object() : nullptr;
    if (!standIn || standIn == this) return false;
    activation.setMember(standIn, name, value);
    return true;
  }
  // Only underscore display properties are intercepted; any other name is stored as an ordinary
  // variable.
  if (name.empty() || name[0] != '_') return false;
  const int index = ClipPropertyIndex(name);
  if (index < 0) return false;
  // Read-only properties still return true, so an assignment to them is swallowed instead of
  // creating a variable.
  SetClipProperty(activation, *clip_, static_cast<ClipProperty>(index), value);
  return true;
}

void ClipObject::specialNames(std::vector<std::string>& names) const {
  // A detached object lists no children.
  if (clip_) clip_->childNames(names);
}

void ConstructClipObject(Runtime& runtime, ClipObject& clip, const Value& constructor) {
  Object* function = constructor.isObject() ? constructor.object() : nullptr;
  if (!function || !function->isFunction()) return;
  const Property* prototype = function->own("prototype");
  // A virtual or non-object prototype is skipped, but the constructor still runs with the clip as
  // `this`.
  if (prototype && !prototype->isVirtual() && prototype->value.isObject()) clip.setProto(prototype->value.object());
  runtime.callFunction(constructor, &clip, {});
}

StageClip* ResolveClipPath(Activation& activation, StageClip* from, std::string_view path) {
  if (!from) return nullptr;
  StageClip* clip = from;
  if (path.empty()) return clip;
  const bool caseSensitive = activation.runtime().caseSensitive();
  size_t at = 0;
  // A leading slash starts from the script root, so "/a/b" ignores `from`.
  if (path[0] == '/') {
    clip = from->scriptRoot();
    at = 1;
  }
  // A part that matches nothing makes the clip null, which ends the loop and returns null.
  while (at < path.size() && clip) {
    size_t end = path.find_first_of("/.", at);
    if (end == std::string_view::npos) end = path.size();
    // "a..b" is "a/../b": ".." goes up whichever separator surrounds it.
    if (path.compare(at, 2, "..") == 0 && (at + 2 == path.size() || path[at + 2] == '/' || path[at + 2] == '.')) {
      end = at + 2;
    }
    const std::string_view part = path.substr(at, end - at);
    // Skips the separator. Doubled separators, as in "a//b", give empty parts that are skipped.
    at = end < path.size() ? end + 1 : end;
    if (part.empty()) continue;
    int level = 0;
    if (part == "..") {
      clip = clip->parentClip();
    } else if (SameName(part, "_parent", caseSensitive)) {
      clip = clip->parentClip();
    } else if (SameName(part, "_root", caseSensitive)) {
      clip = clip->scriptRoot();
    } else if (SameName(part, "this", caseSensitive)) {
      // stays
    } else if (IsLevelName(part, level)) {
      clip = activation.runtime().stage() ? activation.runtime().stage()->level(level) : nullptr;
    } else if (StageClip* child = clip->childClip(part, caseSensitive)) {
      clip = child;
    } else {
      // A variable of the clip that holds a clip leads there too.
      const Property* variable = clip->object() ? clip->object()->own(part) : nullptr;
      auto* held = variable && !variable->isVirtual() ? dynamic_cast<ClipObject*>(variable->value.object()) : nullptr;
      // A held object that is detached gives null, so the walk stops instead of following its kept
      // path.
      clip = held ? held->clip() : nullptr;  // a clip still there, never a path again
    }
  }
  return clip;
}

void ClipObject::trace(Tracer& tracer) const {
  Object::trace(tracer);
  // Marks the filter values so the collector keeps them while the clip object lives.
  for (const Value& filter : filters_) tracer.mark(filter);
}

}  // namespace avm1
