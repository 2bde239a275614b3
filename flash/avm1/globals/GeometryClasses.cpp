// _global.flash.geom and the classes in it.
#include "flash/avm1/globals/GeomSupport.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

// A package object under `parent`, made when it is not there yet.
Object* Package(Runtime& runtime, Object* parent, std::string_view name, uint16_t flags) {
  if (const Property* existing = parent->own(name); existing && existing->value.isObject()) {
    return existing->value.object();
  }
  Object* package = runtime.makeObject();
  parent->define(name, Value(package), flags);
  return package;
}

}  // namespace

Object* FlashPackage(Runtime& runtime, std::string_view name) {
  // `flash` belongs to version 8; older films see it once a script unhides it.
  Object* flash = Package(runtime, runtime.global(), "flash", kHidden | OnlyFrom8);
  return Package(runtime, flash, name, kHidden);
}

Object* GeomPackage(Runtime& runtime) { return FlashPackage(runtime, "geom"); }

void InstallGeometryClasses(Runtime& runtime) {
  Object* geom = GeomPackage(runtime);
  InstallPointClass(runtime, geom);
  InstallRectangleClass(runtime, geom);
  InstallMatrixClass(runtime, geom);
  InstallColorTransformClass(runtime, geom);
  InstallTransformClass(runtime, geom);
}

}  // namespace avm1
