#include "tests/conformance/runner/TestSettings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace conformance {

namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// Walks a value's text keeping track of strings, so that '#', brackets and
// braces inside them count for nothing.
class ValueScanner {
 public:
  // Feeds one character; true when it stands outside any string.
  bool outside(char c) {
    if (quote_ == 0) {
      if (c == '"' || c == '\'') {
        quote_ = c;
        return false;
      }
      return true;
    }
    if (escaped_) {
      escaped_ = false;
    } else if (quote_ == '"' && c == '\\') {
      escaped_ = true;
    } else if (c == quote_) {
      quote_ = 0;
    }
    return false;
  }

 private:
  char quote_ = 0;
  bool escaped_ = false;
};

// The value without its comment, and how deep in brackets and braces it ends
// (above 0: it goes on in the next line).
struct ValueText {
  std::string text;
  int depth = 0;
};

ValueText ScanValue(std::string_view text, int depth) {
  ValueScanner scanner;
  ValueText value{std::string(), depth};
  for (const char c : text) {
    if (scanner.outside(c)) {
      if (c == '#') break;
      if (c == '[' || c == '{') ++value.depth;
      if (c == ']' || c == '}') --value.depth;
    }
    value.text += c;
  }
  return value;
}

std::optional<double> Number(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::string digits;
  for (const char c : text) {
    if (c != '_') digits += c;  // 1_000 is a thousand
  }
  double value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

bool IsTrue(std::string_view value) { return Trim(value) == "true"; }

// A present key that is not `false`: inline tables and numbers ask for the thing too.
bool AsksFor(std::string_view value) { return Trim(value) != "false"; }

// The strings of an array value ["a", 'b'], escapes of basic strings read.
std::vector<std::string> Strings(std::string_view text) {
  std::vector<std::string> strings;
  for (size_t i = 0; i < text.size(); ++i) {
    const char quote = text[i];
    if (quote != '"' && quote != '\'') continue;
    std::string value;
    for (++i; i < text.size() && text[i] != quote; ++i) {
      if (quote == '"' && text[i] == '\\' && i + 1 < text.size()) {
        // \n, \t and \r; any other escaped character stands for itself (\\ and \"
        // are all the patterns use).
        const char escaped = text[++i];
        value += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped == 'r' ? '\r' : escaped;
      } else {
        value += text[i];
      }
    }
    strings.push_back(std::move(value));
  }
  return strings;
}

void Ask(TestSettings& settings, Need need) {
  if (settings.need == Need::None || need < settings.need) settings.need = need;
}

// Keys of [player_options] that name a device the engine lacks.
std::optional<Need> DeviceNeed(std::string_view key) {
  if (key == "with_audio") return Need::Sound;
  if (key == "with_renderer" || key == "with_default_font" || key == "viewport_dimensions" || key == "with_video") {
    return Need::Display;
  }
  return std::nullopt;
}

void Apply(TestSettings& settings, std::string_view table, std::string_view key, std::string_view value) {
  if (table.empty()) {
    if (key == "num_frames" || key == "num_ticks") {
      if (const auto frames = Number(value)) settings.frames = int(std::clamp(*frames, 1.0, double(kMostFrames)));
    } else if ((key == "use_network" || key == "log_fetch") && IsTrue(value)) {
      Ask(settings, Need::Network);
    } else if (const auto need = DeviceNeed(key); need && AsksFor(value)) {
      Ask(settings, *need);
    }
  } else if (table == "player_options") {
    const auto need = DeviceNeed(key);
    if (AsksFor(value)) Ask(settings, need.value_or(Need::PlayerOptions));
  } else if (table == "approximations") {
    if (key == "epsilon") {
      if (const auto epsilon = Number(value)) settings.approximations.epsilon = *epsilon;
    } else if (key == "max_relative") {
      if (const auto relative = Number(value)) settings.approximations.maxRelative = *relative;
    } else if (key == "number_patterns") {
      settings.approximations.numberPatterns = Strings(value);
    }
  }
}

}  // namespace

std::string_view NeedName(Need need) {
  switch (need) {
    case Need::Network:
      return "network";
    case Need::Sound:
      return "sound";
    case Need::Display:
      return "renderer, viewport, video or device font";
    case Need::PlayerOptions:
      return "other player options";
    case Need::None:
      break;
  }
  return "";
}

TestSettings ReadTestSettings(std::string_view text) {
  TestSettings settings;
  std::string table;
  std::string key;
  ValueText pending;  // a value that goes on over more lines
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trim(text.substr(start, end - start));
    start = end + 1;
    if (pending.depth > 0) {
      const ValueText more = ScanValue(line, pending.depth);
      pending.text += ' ' + more.text;
      pending.depth = more.depth;
      if (pending.depth <= 0) Apply(settings, table, key, pending.text);
      continue;
    }
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      // [name] or [[name]]; a key in brackets of its own is read as a table too.
      const size_t close = line.find(']');
      std::string_view name = line.substr(0, close == std::string_view::npos ? line.size() : close);
      while (!name.empty() && name.front() == '[') name.remove_prefix(1);
      table = std::string(Trim(name));
      if (table == "approximations") settings.approximate = true;
      continue;
    }
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    key = std::string(Trim(line.substr(0, equals)));
    pending = ScanValue(line.substr(equals + 1), 0);
    if (pending.depth <= 0) Apply(settings, table, key, pending.text);
  }
  return settings;
}

}  // namespace conformance
