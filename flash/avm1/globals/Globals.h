#pragma once
// The built-in classes and functions, one installer for each file of this
// folder. InstallGlobals calls them all, in the order they depend on.
#include "flash/avm1/Function.h"

namespace avm1 {

class Runtime;

void InstallGlobals(Runtime& runtime);

void InstallObjectClass(Runtime& runtime);
void InstallFunctionClass(Runtime& runtime);
void InstallArrayClass(Runtime& runtime);
void InstallStringClass(Runtime& runtime);
void InstallNumberClass(Runtime& runtime);
void InstallBooleanClass(Runtime& runtime);
void InstallMathObject(Runtime& runtime);
void InstallDateClass(Runtime& runtime);
void InstallErrorClass(Runtime& runtime);
void InstallGlobalFunctions(Runtime& runtime);
void InstallBroadcaster(Runtime& runtime);
void InstallSystemObject(Runtime& runtime);
void InstallMovieClipClass(Runtime& runtime);

// Built-ins ASnative hands out by number, from the files that define them.
// MathNative gives null for a number Math does not have.
NativeFn MathNative(int index);
// Group 101: Object's methods from 0 to 8, Function's call (10) and apply (11).
NativeFn ObjectNative(int index);
NativeFn FunctionNative(int index);
NativeFn BroadcastMessageNative();
// Group 251 holds String's methods, 102 the old ASCII-only case functions;
// Number's are group 106 and Boolean's 107. Null for a number they lack.
NativeFn StringNative(int group, int index);
NativeFn NumberNative(int index);
NativeFn BooleanNative(int index);

}  // namespace avm1
