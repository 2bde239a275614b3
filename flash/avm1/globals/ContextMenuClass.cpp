// ContextMenu and ContextMenuItem: what a film wants in the menu the player
// shows for it. The player writes both classes in script, so they read and
// write their members as script does (through getters and setters), look
// up the global Array and ContextMenu constructors at each call, and their
// methods have prototypes of their own.
//
// The player's menu does not read these objects yet; films get the objects
// and their behaviour so that scripts that build menus run as they should.
#include <initializer_list>
#include <string>
#include <utility>

#include "flash/avm1/Activation.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

// The built-in items in the order the player makes them (for..in meets them
// the other way round).
constexpr const char* kBuiltInItems[] = {"print", "forward_back", "rewind", "loop", "play", "quality", "zoom", "save"};

Object* BuiltInItems(Runtime& runtime, bool shown) {
  Object* items = runtime.makeObject();
  if (const Property* object = runtime.global()->own("Object")) items->define("constructor", object->value, kHidden);
  for (const char* name : kBuiltInItems) items->define(name, Value(shown));
  return items;
}

Value NewGlobal(Activation& act, const char* name, std::span<const Value> args = {}) {
  return act.construct(act.getMember(Value(act.runtime().global()), name), args);
}

// new ContextMenu(onSelect)
Value ContextMenuConstructor(Activation& act, Object* self, std::span<const Value> args) {
  if (!self) return Value();
  act.setMember(self, "onSelect", act.argument(args, 0));
  act.setMember(self, "builtInItems", Value(BuiltInItems(act.runtime(), true)));
  act.setMember(self, "customItems", NewGlobal(act, "Array"));
  return Value();
}

// A new menu with the same onSelect and the very same builtInItems, and the
// copies (by their copy method) of the custom items.
Value CopyMenu(Activation& act, Object* self, std::span<const Value>) {
  const Value made = NewGlobal(act, "ContextMenu");
  Object* copy = made.object();
  if (!copy) return made;
  const Value original(self);
  act.setMember(copy, "onSelect", act.getMember(original, "onSelect"));
  act.setMember(copy, "builtInItems", act.getMember(original, "builtInItems"));
  act.setMember(copy, "customItems", NewGlobal(act, "Array"));
  for (int32_t i = 0; i < act.toInt32(act.getMember(act.getMember(original, "customItems"), "length")); ++i) {
    const Value item = act.getMember(act.getMember(original, "customItems"), std::to_string(i));
    const Value itemCopy[] = {act.callMethod(item, "copy", {})};
    act.callMethod(act.getMember(Value(copy), "customItems"), "push", itemCopy);
  }
  return made;
}

Value HideBuiltInItems(Activation& act, Object* self, std::span<const Value>) {
  if (self) act.setMember(self, "builtInItems", Value(BuiltInItems(act.runtime(), false)));
  return Value();
}

// A missing or undefined flag takes its default; anything else stays as given.
Value OrDefault(const Value& value, bool fallback) { return value.isNullish() ? Value(fallback) : value; }

// new ContextMenuItem(caption, onSelect, separatorBefore, enabled, visible)
Value ItemConstructor(Activation& act, Object* self, std::span<const Value> args) {
  if (!self) return Value();
  act.setMember(self, "caption", act.argument(args, 0));
  act.setMember(self, "onSelect", act.argument(args, 1));
  act.setMember(self, "separatorBefore", OrDefault(act.argument(args, 2), false));
  act.setMember(self, "enabled", OrDefault(act.argument(args, 3), true));
  act.setMember(self, "visible", OrDefault(act.argument(args, 4), true));
  return Value();
}

constexpr const char* kItemMembers[] = {"caption", "onSelect", "separatorBefore", "enabled", "visible"};

Value CopyItem(Activation& act, Object* self, std::span<const Value>) {
  const Value made = NewGlobal(act, "ContextMenuItem");
  Object* copy = made.object();
  if (!copy) return made;
  for (const char* name : kItemMembers) act.setMember(copy, name, act.getMember(Value(self), name));
  return made;
}

// A function as the player's script defines it: with a prototype of its own.
Value ScriptMethod(Runtime& runtime, NativeFn fn) {
  return Value(static_cast<Object*>(runtime.makeClass(fn, nullptr, runtime.makeObject())));
}

void InstallClass(Runtime& runtime, const char* name, NativeFn constructor,
                  std::initializer_list<std::pair<const char*, NativeFn>> methods) {
  Object* prototype = runtime.makeObject();
  // The classes came with version 7: older films find no methods on them.
  for (const auto& [method, fn] : methods) prototype->define(method, ScriptMethod(runtime, fn), kHidden | OnlyFrom7);
  FunctionObject* function = runtime.makeClass(constructor, nullptr, prototype);
  runtime.global()->define(name, Value(static_cast<Object*>(function)), DontEnum);
}

}  // namespace

void InstallContextMenuClasses(Runtime& runtime) {
  InstallClass(runtime, "ContextMenu", ContextMenuConstructor,
               {{"copy", CopyMenu}, {"hideBuiltInItems", HideBuiltInItems}});
  InstallClass(runtime, "ContextMenuItem", ItemConstructor, {{"copy", CopyItem}});
}

}  // namespace avm1
