// Helpers for the objects the player sets up for films (Key, Mouse, Stage,
// Selection): plain objects whose members are locked once made.
#include "flash/avm1/Runtime.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

Object* MakePlayerObject(Runtime& runtime) {
  Object* object = runtime.makeObject();
  const Property* constructor = runtime.global()->own("Object");
  if (constructor) object->define("constructor", constructor->value, DontEnum);
  return object;
}

void LockMembers(Object* object) {
  for (const Property& property : object->properties()) {
    object->setFlags(property.name, DontEnum | DontDelete | ReadOnly, 0);
  }
}

}  // namespace avm1
