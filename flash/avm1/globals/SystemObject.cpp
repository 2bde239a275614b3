// System: what films may ask about the player and the machine it runs on
// (System.capabilities), the security calls of the player's sandbox, which
// films played from disk have no use for, and a few settings.
//
// System.setClipboard does nothing: a film gets no way to put text on the
// user's clipboard. System.showSettings opens nothing either, as this player
// has no settings panel for films.
#include <cctype>
#include <cstdio>
#include <string>

#include "flash/avm1/Activation.h"
#include "flash/avm1/NumberText.h"
#include "flash/avm1/StageState.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

// The engine claims version 8.0, as the player window says.
constexpr const char* kPlayerVersion = "LNX 8,0,0,0";
constexpr const char* kManufacturer = "Plyvanto Linux";
constexpr const char* kOs = "Linux";
constexpr int kScreenDpi = 72;

Value Nothing(Activation&, Object*, std::span<const Value>) { return Value(); }

// Letters and digits stay, everything else becomes %XX, as in the server string.
std::string Escaped(const std::string& text) {
  std::string out;
  for (const unsigned char c : text) {
    if (std::isalnum(c)) {
      out += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

// One answer of System.capabilities, and its key in the server string
// (null for those that the string folds into another one's entry).
struct Capability {
  const char* name;
  const char* key;
  Value value;
};

Object* MakeCapabilities(Runtime& runtime) {
  const Capability capabilities[] = {
      {"hasAudio", "A", Value(true)},
      {"hasStreamingAudio", "SA", Value(true)},
      {"hasStreamingVideo", "SV", Value(false)},
      {"hasEmbeddedVideo", "EV", Value(false)},
      {"hasMP3", "MP3", Value(true)},
      {"hasAudioEncoder", "AE", Value(false)},
      {"hasVideoEncoder", "VE", Value(false)},
      {"hasAccessibility", "ACC", Value(false)},
      {"hasPrinting", "PR", Value(false)},
      {"hasScreenPlayback", "SP", Value(false)},
      {"hasScreenBroadcast", "SB", Value(false)},
      {"isDebugger", "DEB", Value(false)},
      {"version", "V", Value(kPlayerVersion)},
      {"manufacturer", "M", Value(kManufacturer)},
      {"screenResolutionX", "R", Value(kScreenWidth)},
      {"screenResolutionY", nullptr, Value(kScreenHeight)},
      {"screenDPI", "DP", Value(kScreenDpi)},
      {"screenColor", "COL", Value("color")},
      {"pixelAspectRatio", "AR", Value(1)},
      {"os", "OS", Value(kOs)},
      {"language", "L", Value("en")},
      {"hasIME", "IME", Value(false)},
      {"playerType", "PT", Value("StandAlone")},
      {"avHardwareDisable", "AVD", Value(false)},
      {"localFileReadDisable", "LFD", Value(false)},
      {"windowlessDisable", "WD", Value(false)},
      {"hasTLS", "TLS", Value(false)},
  };
  Object* object = runtime.makeObject();
  std::string server;
  for (const Capability& capability : capabilities) {
    object->define(capability.name, capability.value);
    const Value& value = capability.value;
    if (!capability.key) {
      server += "x" + NumberToString(value.number());  // R=1024x768
      continue;
    }
    if (!server.empty()) server += '&';
    server += capability.key;
    server += '=';
    if (value.isBoolean()) {
      server += value.boolean() ? 't' : 'f';
    } else if (value.isNumber()) {
      char number[32];
      // The aspect ratio is written with one decimal, the rest as whole numbers.
      std::snprintf(number, sizeof number, std::string_view(capability.key) == "AR" ? "%.1f" : "%.0f",
                    value.number());
      server += number;
    } else {
      server += Escaped(value.string());
    }
  }
  object->define("serverString", Value(server));
  return object;
}

Object* MakeSecurity(Runtime& runtime) {
  Object* security = runtime.makeObject();
  // Films played from disk are trusted; domains and policy files change nothing.
  const NativeMethod methods[] = {
      {"allowDomain", Nothing},
      {"allowInsecureDomain", Nothing, kHidden | OnlyFrom7},
      {"loadPolicyFile", Nothing, kHidden | OnlyFrom7},
  };
  runtime.defineMethods(security, methods);
  // Until the movie says where its film came from, it is a film from disk
  // that may read only files beside it.
  security->define("sandboxType", Value("localWithFile"), kHidden);
  return security;
}

Value False(Activation&, Object*, std::span<const Value>) { return Value(false); }

// System.IME: there is no input method to steer from a film here; it is
// always off and tells its listeners nothing.
Object* MakeIme(Runtime& runtime) {
  Object* ime = runtime.makeObject();
  MakeBroadcaster(runtime, ime);
  const NativeMethod methods[] = {
      {"getEnabled", False},         {"setEnabled", False},      {"getConversionMode", Nothing},
      {"setConversionMode", False},  {"setCompositionString", False}, {"doConversion", False},
  };
  runtime.defineMethods(ime, methods);
  const char* modes[][2] = {{"ALPHANUMERIC_FULL", "ALPHANUMERIC_FULL"}, {"ALPHANUMERIC_HALF", "ALPHANUMERIC_HALF"},
                            {"CHINESE", "CHINESE"},   {"JAPANESE_HIRAGANA", "JAPANESE_HIRAGANA"},
                            {"JAPANESE_KATAKANA_FULL", "JAPANESE_KATAKANA_FULL"},
                            {"JAPANESE_KATAKANA_HALF", "JAPANESE_KATAKANA_HALF"}, {"KOREAN", "KOREAN"},
                            {"UNKNOWN", "UNKNOWN"}};
  for (const auto& [name, value] : modes) ime->define(name, Value(value), kHidden);
  return ime;
}

}  // namespace

std::string_view PlayerVersion() { return kPlayerVersion; }

void SetSandboxType(Runtime& runtime, std::string_view type) {
  const Property* system = runtime.global()->own("System");
  if (!system || !system->value.isObject()) return;
  const Property* security = system->value.object()->own("security");
  if (!security || !security->value.isObject()) return;
  security->value.object()->define("sandboxType", Value(std::string(type)), kHidden);
}

void InstallSystemObject(Runtime& runtime) {
  Object* system = runtime.makeObject();
  system->define("capabilities", Value(MakeCapabilities(runtime)), DontEnum);
  system->define("security", Value(MakeSecurity(runtime)), DontEnum);
  system->define("IME", Value(MakeIme(runtime)), DontEnum);
  const NativeMethod methods[] = {
      {"setClipboard", Nothing},
      {"showSettings", Nothing},
  };
  runtime.defineMethods(system, methods);
  // Text loaded by the film is read as UTF-8 unless a film asks otherwise.
  system->define("useCodepage", Value(false), DontEnum);
  // Films from version 7 on get the exact security domains by default.
  system->define("exactSettings", Value(runtime.version() >= 7), DontEnum | OnlyFrom6);
  runtime.global()->define("System", Value(system), DontEnum);
}

}  // namespace avm1
