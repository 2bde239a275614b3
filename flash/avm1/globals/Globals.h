#pragma once
// The built-in classes and functions, one installer for each file of this
// folder. InstallGlobals calls them all, in the order they depend on.
#include <string_view>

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
void InstallXmlNodeClass(Runtime& runtime);
void InstallXmlClass(Runtime& runtime);
void InstallLoadVarsClass(Runtime& runtime);

// Built-ins ASnative hands out by number, from the files that define them.
// MathNative gives null for a number Math does not have.
NativeFn MathNative(int index);
NativeFn BroadcastMessageNative();
// Group 251 holds String's methods, 102 the old ASCII-only case functions;
// Number's are group 106 and Boolean's 107. Null for a number they lack.
NativeFn StringNative(int group, int index);
NativeFn NumberNative(int index);
NativeFn BooleanNative(int index);
// Array's are group 252, Object's group 101; LoadVars' decode is 301, 3.
NativeFn ObjectNative(int index);
NativeFn ArrayNative(int index);
NativeFn LoadVarsNative(int index);

// unescape's decoding for the film's version (undefined for an empty
// result before version 6); xmlEscape's entities.
Value UnescapeUrl(std::string_view text, int version);
NativeFn XmlEscapeNative();

}  // namespace avm1
