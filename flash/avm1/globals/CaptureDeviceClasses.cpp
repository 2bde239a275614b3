// Camera and Microphone: the player captures neither pictures nor sound for
// films, so `get` finds no device (null), and the settings of an object a
// script makes itself change nothing.
#include "flash/avm1/Activation.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

Value NoDevice(Activation&, Object*, std::span<const Value>) { return Value::null(); }

Value NoEffect(Activation&, Object*, std::span<const Value>) { return Value(); }

void InstallDeviceClass(Runtime& runtime, const char* name, std::span<const char* const> settings) {
  Object* prototype = runtime.makeObject();
  for (const char* setting : settings) {
    const NativeMethod method[] = {{setting, NoEffect, kHidden | OnlyFrom6}};
    runtime.defineMethods(prototype, method);
  }
  FunctionObject* constructor = runtime.makeClass(nullptr, ConstructPlainObject, prototype);
  constructor->define("get", Value(static_cast<Object*>(runtime.makeClass(NoDevice, nullptr, runtime.makeObject()))));
  runtime.global()->define(name, Value(static_cast<Object*>(constructor)), DontEnum);
}

}  // namespace

void InstallCaptureDeviceClasses(Runtime& runtime) {
  static constexpr const char* kCameraSettings[] = {"setCursor",     "setKeyFrameInterval", "setLoopback",
                                                    "setMode",       "setMotionLevel",      "setQuality"};
  static constexpr const char* kMicrophoneSettings[] = {"setGain", "setRate", "setSilenceLevel",
                                                        "setUseEchoSuppression"};
  InstallDeviceClass(runtime, "Camera", kCameraSettings);
  InstallDeviceClass(runtime, "Microphone", kMicrophoneSettings);
}

}  // namespace avm1
