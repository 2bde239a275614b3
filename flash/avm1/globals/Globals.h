#pragma once
// The built-in classes and functions, one installer for each file of this
// folder. InstallGlobals calls them all, in the order they depend on.
#include <optional>
#include <string>
#include <string_view>

#include "flash/avm1/Function.h"
#include "flash/avm1/StageText.h"
#include "flash/swf/Filters.h"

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
void InstallStageObject(Runtime& runtime);
void InstallKeyObject(Runtime& runtime);
void InstallMouseObject(Runtime& runtime);
void InstallSelectionObject(Runtime& runtime);
void InstallContextMenuClasses(Runtime& runtime);
void InstallTextSnapshotClass(Runtime& runtime);
void InstallTextFieldClass(Runtime& runtime);
void InstallButtonClass(Runtime& runtime);
void InstallTextFormatClass(Runtime& runtime);
void InstallMovieClipLoaderClass(Runtime& runtime);
// A TextFormat object with the given members; and the members a TextFormat
// object sets (its non-null ones) written over `into`.
Object* MakeTextFormat(Activation& act, const TextFormatValues& values);
void MergeTextFormat(Activation& act, Object* from, TextFormatValues& into);

// System.security.sandboxType: "localWithFile", "localWithNetwork" or "remote".
void SetSandboxType(Runtime& runtime, std::string_view type);
// The version the player claims, as System.capabilities.version and the
// main film's $version give it.
std::string_view PlayerVersion();
// Makes `target` a broadcaster as AsBroadcaster.initialize would (after
// InstallBroadcaster). Its members stay hidden from films before version 6.
void MakeBroadcaster(Runtime& runtime, Object* target);
// A broadcaster whose first listener is itself (text fields, MovieClipLoader):
// its own handlers hear what it broadcasts.
void MakeSelfListeningBroadcaster(Runtime& runtime, Object* target);
// A plain object of the player's (Key, Mouse, Stage...): like those the
// player makes with `new Object`, it has a hidden constructor of its own.
Object* MakePlayerObject(Runtime& runtime);
// Makes every own property hidden, permanent and read-only, keeping the
// version bits, as the player does to its objects once they are set up.
void LockMembers(Object* object);
// getDepth of clips, text fields and buttons.
Value GetDisplayDepth(Activation& act, Object* self, std::span<const Value> args);
// The constructor of a class whose objects are plain objects: `new` gives
// the object it made (a plain one when called without `new`).
Value ConstructPlainObject(Activation& act, Object* made, std::span<const Value> args);
// MovieClip's geometry methods, onto its prototype.
void InstallMovieClipGeometry(Runtime& runtime, Object* prototype);
void InstallMovieClipDrawing(Runtime& runtime, Object* prototype);
// MovieClip's `filters`, kept as copies for drawing.
void InstallMovieClipFilters(Runtime& runtime, Object* prototype);
// A copy of a filter object (as its clone() makes); undefined for anything else.
Value CopyOfFilter(Activation& act, const Value& value);
// A new script filter object with the settings of a filter the film placed.
Value ScriptFilter(Activation& act, const swf::Filter& filter);
void InstallColorClass(Runtime& runtime);
void InstallSoundClass(Runtime& runtime);
// A file Sound.loadSound asked for has been read (nothing when it could not
// be): the Sound object takes its sound and tags and hears of it.
void SoundLoaded(Runtime& runtime, Object* sound, const std::optional<std::string>& file, bool streaming);
// NetConnection, NetStream and Video (NetConnectionClass.cpp, NetStreamClass.cpp, VideoClass.cpp).
void InstallNetConnectionClass(Runtime& runtime);
void InstallNetStreamClass(Runtime& runtime);
void InstallVideoClass(Runtime& runtime);
// NetStream.play's file has come (or not: `file` empty); `loadSerial` tells
// which play() asked for it.
void NetStreamLoaded(Runtime& runtime, Object* stream, uint64_t loadSerial, const std::optional<std::string>& file);
// Plays every stream on by the film's clock, telling onStatus of the end.
void AdvanceNetStreams(Runtime& runtime, double clockMs);
// _global.flash.geom: Point, Rectangle, Matrix, ColorTransform and Transform.
void InstallGeometryClasses(Runtime& runtime);
// _global.flash.display.BitmapData.
void InstallBitmapDataClass(Runtime& runtime);
// _global.flash.filters: BitmapFilter and the filters.
void InstallFilterClasses(Runtime& runtime);
// _global.flash.<name> (display, filters...), made on first use.
Object* FlashPackage(Runtime& runtime, std::string_view name);
// _global.flash.external.ExternalInterface.
void InstallExternalInterfaceClass(Runtime& runtime);
// The player's services that reach outside the film: screen readers,
// capture devices, printing, sockets, other films and stored data.
void InstallAccessibilityObject(Runtime& runtime);
void InstallCaptureDeviceClasses(Runtime& runtime);
void InstallPrintJobClass(Runtime& runtime);
void InstallXmlSocketClass(Runtime& runtime);
void InstallLocalConnectionClass(Runtime& runtime);
void InstallSharedObjectClass(Runtime& runtime);

// Built-ins ASnative hands out by number, from the files that define them.
// MathNative gives a function without a result for a number Math lacks.
NativeFn MathNative(int index);
// Group 103: Date's methods, local from 0 and UTC from 128; UTC itself is 257.
NativeFn DateNative(int index);
// Group 101: Object's methods from 0 to 8, Function's call (10) and apply (11).
NativeFn ObjectNative(int index);
NativeFn FunctionNative(int index);
NativeFn BroadcastMessageNative();
// Group 5: Mouse.show (0) and Mouse.hide (1).
NativeFn MouseNative(int index);
// Group 666: Stage's getters and setters, scaleMode (1, 2) to displayState (11, 12).
NativeFn StageNative(int index);
// MovieClip's createTextField, which ASnative(104, 200) hands out.
NativeFn MovieClipCreateTextField();
// Group 251 holds String's methods, 102 the old ASCII-only case functions;
// Number's are group 106 and Boolean's 107. Null for a number they lack.
NativeFn StringNative(int group, int index);
NativeFn NumberNative(int index);
NativeFn BooleanNative(int index);
// Array's are group 252, Object's group 101; LoadVars' decode is 301, 3.
NativeFn ObjectNative(int index);
NativeFn ArrayNative(int index);
NativeFn LoadVarsNative(int index);
// getBytesLoaded and getBytesTotal of LoadVars and XML: what the last load counted.
Value GetBytesLoaded(Activation& act, Object* self, std::span<const Value> args);
Value GetBytesTotal(Activation& act, Object* self, std::span<const Value> args);
// load(url) of LoadVars and XML: clears `loaded` and queues the request;
// false when no address is given.
Value LoadDataMethod(Activation& act, Object* self, std::span<const Value> args);
// sendAndLoad(url, target, method) of both: the answer goes to `target`;
// false without one.
Value SendAndLoadMethod(Activation& act, Object* self, std::span<const Value> args);
// addRequestHeader(name, value) or ([name, value, ...]) of both: string
// pairs join the object's _customHeaders list.
Value AddRequestHeaderMethod(Activation& act, Object* self, std::span<const Value> args);
// send(url, window) of both: the browser opens the address with the
// object's text (`data`, URL-encoded) as its query, as getURL opens one.
Value SendAsQuery(Activation& act, std::span<const Value> args, const std::string& data);

// unescape's decoding for the film's version (undefined for an empty
// result before version 6); xmlEscape's entities.
Value UnescapeUrl(std::string_view text, int version);
NativeFn XmlEscapeNative();

}  // namespace avm1
