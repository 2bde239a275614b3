#include "flash/avm1/globals/Globals.h"

namespace avm1 {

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
}

}  // namespace avm1
