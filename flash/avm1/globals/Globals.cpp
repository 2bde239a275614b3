/*
 * Sets up the global scope of a new runtime. InstallGlobals runs each class's installer in a fixed
 * order, because some installers rely on what earlier ones have put into the runtime.
 * ConstructPlainObject is the shared constructor for classes whose instances are ordinary objects.
 */
#include "flash/avm1/globals/Globals.h"

#include "flash/avm1/Activation.h"

namespace avm1 {

// Arguments are ignored, so nothing passed to `new` reaches the object. A non-null `made` comes
// back unchanged; otherwise a new object comes from makeObject.
Value ConstructPlainObject(Activation& act, Object* made, std::span<const Value>) {
  return made ? Value(made) : Value(act.runtime().makeObject());
}

void InstallGlobals(Runtime& runtime) {
  // Function comes first: every function made after it gets its constructor.
  InstallFunctionClass(runtime);
  InstallObjectClass(runtime);
  InstallArrayClass(runtime);
  InstallStringClass(runtime);
  InstallNumberClass(runtime);
  InstallBooleanClass(runtime);
  InstallErrorClass(runtime);
  InstallMathObject(runtime);
  InstallGlobalFunctions(runtime);
  InstallBroadcaster(runtime);
  InstallDateClass(runtime);
  InstallSystemObject(runtime);
  InstallMovieClipClass(runtime);
  InstallXmlNodeClass(runtime);
  InstallXmlClass(runtime);
  InstallLoadVarsClass(runtime);
  // The objects that talk to the player, once AsBroadcaster exists.
  InstallStageObject(runtime);
  InstallKeyObject(runtime);
  InstallMouseObject(runtime);
  InstallSelectionObject(runtime);
  InstallContextMenuClasses(runtime);
  InstallTextSnapshotClass(runtime);
  InstallTextFieldClass(runtime);
  InstallButtonClass(runtime);
  InstallTextFormatClass(runtime);
  InstallMovieClipLoaderClass(runtime);
  InstallColorClass(runtime);
  InstallSoundClass(runtime);
  InstallNetConnectionClass(runtime);
  InstallNetStreamClass(runtime);
  InstallVideoClass(runtime);
  InstallGeometryClasses(runtime);
  InstallBitmapDataClass(runtime);
  InstallFilterClasses(runtime);
  InstallExternalInterfaceClass(runtime);
  InstallAccessibilityObject(runtime);
  InstallCaptureDeviceClasses(runtime);
  InstallPrintJobClass(runtime);
  InstallXmlSocketClass(runtime);
  InstallLocalConnectionClass(runtime);
  InstallSharedObjectClass(runtime);
}

}  // namespace avm1
