#pragma once
// The script object of a clip on the stage: its variables are its own
// properties, and its display properties (_x, _currentframe...) and
// children by instance name are read through the stage. When the clip
// leaves the stage the object forgets it but keeps its path: as in the
// player, it then stands for whichever clip takes that path later, and
// reads like a plain object while none does.
#include <optional>
#include <string>
#include <utility>

#include "flash/avm1/Object.h"
#include "flash/avm1/Stage.h"

namespace avm1 {

class Runtime;

class ClipObject final : public Object {
 public:
  ClipObject(Object* proto, bool caseSensitive, StageClip* clip)
      : Object(proto, caseSensitive),
        clip_(clip),
        isText_(clip && clip->textField()),
        isButton_(clip && clip->isButton()),
        isVideo_(clip && clip->video()) {}

  StageClip* clip() const { return clip_; }
  // What typeof says: a reference whose clip left names what stands at its
  // path now, a clip when nothing does.
  std::string_view typeName(Activation& activation);
  // Forgets the clip; `path` ("_level0.a.b"), when given, is where it stood.
  void detach(std::string path = {}) {
    clip_ = nullptr;
    if (!path.empty()) path_ = std::move(path);
  }
  // The clip, or after it left, the clip now at its path; null when none.
  StageClip* resolve(Activation& activation);

  // Text fields and buttons are display objects too, but typeof calls them objects.
  std::string_view typeName() const override { return isText_ || isButton_ || isVideo_ ? "object" : "movieclip"; }
  bool isText() const { return isText_; }
  bool isButton() const { return isButton_; }
  bool getSpecial(Activation& activation, std::string_view name, Value& out) override;
  bool setSpecial(Activation& activation, std::string_view name, const Value& value) override;
  void specialNames(std::vector<std::string>& names) const override;
  void trace(Tracer& tracer) const override;

  // The filters a script gave the clip, as copies of its filter objects.
  std::vector<Value>& filters() { return filters_; }

  // _droptarget: the slash path of the clip it was last dragged over.
  const std::string& dropTarget() const { return dropTarget_; }
  void setDropTarget(std::string path) { dropTarget_ = std::move(path); }
  // A clip's, button's or field's own _focusrect; none (null) follows the stage.
  const std::optional<bool>& focusRect() const { return focusRect_; }
  void setFocusRect(std::optional<bool> shown) { focusRect_ = shown; }
  using Object::typeName;

 private:
  StageClip* clip_;
  std::vector<Value> filters_;
  bool isText_;
  bool isButton_;
  bool isVideo_;
  std::string path_;
  std::string dropTarget_;
  std::optional<bool> focusRect_;
};

// Clips and text fields: objects that stand for what is on the stage, and
// convert to their paths rather than through valueOf and toString.
inline bool IsDisplayObject(const Object* object) { return dynamic_cast<const ClipObject*>(object) != nullptr; }

// A clip's property as a script value (GetProperty, and _x and the like).
Value ClipPropertyValue(StageClip& clip, ClipProperty property);
// Sets a clip's property from a script value (SetProperty).
void SetClipProperty(Activation& activation, StageClip& clip, ClipProperty property, const Value& value);

// Gives a clip just made the class its symbol was registered with
// (Object.registerClass): the constructor's prototype, then the constructor
// runs on it. Anything but a function leaves the clip as it is.
void ConstructClipObject(Runtime& runtime, ClipObject& clip, const Value& constructor);

// The clip a target path names, seen from `from`: "" is `from` itself;
// "/a/b", "a/b", "../x", "_root.a", "_parent", "_levelN" and dotted forms.
StageClip* ResolveClipPath(Activation& activation, StageClip* from, std::string_view path);

}  // namespace avm1
