/*
 * Turns the corpus JSON list into per-frame batches of InputEvents. Key names, characters and
 * editing commands become the key codes films see. ParseInputScript walks the list once: "Wait"
 * opens a new batch and every other entry is appended to the current one. Entries it cannot use
 * become Other events, so the order is kept. Key entries go through ReadKey, pointer entries
 * through ReadPointer, and text-control commands through EditingKey.
 */
#include "flash/tools/InputScript.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <cctype>
#include <utility>

#include "flash/avm1/KeyTable.h"

namespace flash::tools {

namespace {

using Kind = InputEvent::Kind;

// Left and right variants share one code, so a film cannot tell them apart.
const std::pair<const char*, int> kNamedKeys[] = {
    {"Backspace", 8},   {"Tab", 9},         {"Enter", 13},       {"LeftShift", 16},  {"RightShift", 16},
    {"LeftControl", 17}, {"RightControl", 17}, {"LeftAlt", 18},  {"Pause", 19},      {"CapsLock", 20},
    {"Escape", 27},     {"Space", 32},      {"PageUp", 33},      {"PageDown", 34},   {"End", 35},
    {"Home", 36},       {"ArrowLeft", 37},  {"ArrowUp", 38},     {"ArrowRight", 39}, {"ArrowDown", 40},
    {"Insert", 45},     {"Delete", 46},     {"NumpadInsert", 96}, {"NumpadEnd", 97}, {"NumpadDown", 98},
    {"NumpadPageDown", 99}, {"NumpadLeft", 100}, {"NumpadRight", 102}, {"NumpadHome", 103}, {"NumpadUp", 104},
    {"NumpadPageUp", 105}, {"NumpadDelete", 110}, {"NumLock", 144}, {"ScrollLock", 145},
};

// Yields 0 for an empty string; characters after the first are ignored.
char32_t FirstCharacter(const QString& text) {
  const QList<uint> units = text.toUcs4();
  return units.isEmpty() ? 0 : static_cast<char32_t>(units.front());
}

InputEvent ReadKey(Kind kind, const QJsonValue& key) {
  InputEvent event;
  event.kind = kind;
  // A string names the key, as "Tab"; an unknown name gives code 0, and the ascii is then looked
  // up for that 0.
  if (key.isString()) {
    event.keyCode = KeyCodeForName(key.toString().toStdString());
    event.ascii = avm1::AsciiOfKey(event.keyCode);
  } else if (key.isObject()) {
    const QJsonObject described = key.toObject();
    const bool numpad = described.contains("Numpad");
    const char32_t c = FirstCharacter(described.value(numpad ? "Numpad" : "Char").toString());
    event.keyCode = avm1::KeyCodeForCharacter(c, numpad);
    // Only characters below 128 count as typed ascii; "é", for example, gives ascii 0.
    event.ascii = c < 128 ? static_cast<int>(c) : 0;
  }
  return event;
}

InputEvent ReadPointer(Kind kind, const QJsonObject& object) {
  InputEvent event;
  event.kind = kind;
  // A missing or short "pos" reads as 0 for each absent coordinate.
  const QJsonArray pos = object.value("pos").toArray();
  event.x = pos.at(0).toDouble();
  event.y = pos.at(1).toDouble();
  // A missing "btn" counts as left. Any other name makes a down or up that the feed drops.
  event.leftButton = object.value("btn").toString("Left") == "Left";
  return event;
}

// The key that does what a text editing command does; 0 for the others.
int EditingKey(const QString& command) {
  static const std::pair<const char*, int> kCommands[] = {
      {"MoveLeft", 37},          {"MoveRight", 39}, {"MoveLeftLine", 36}, {"MoveLeftDocument", 36},
      {"MoveRightLine", 35},     {"MoveRightDocument", 35}, {"Backspace", 8}, {"Delete", 46},
      {"Enter", 13},
  };
  // Matching is exact and case-sensitive. Each Document move shares the code of its Line move.
  for (const auto& [name, key] : kCommands) {
    if (command == QLatin1String(name)) return key;
  }
  return 0;
}

}  // namespace

int KeyCodeForName(const std::string& name) {
  // F1 is 112, F12 is 123.
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F' && std::isdigit(static_cast<unsigned char>(name[1]))) {
    // For example, "F5" gives 111 + 5 = 116. "F0" or "F13" falls outside 1 to 12 and gives 0
    // without trying the name table.
    const int number = std::stoi(name.substr(1));
    return number >= 1 && number <= 12 ? 111 + number : 0;
  }
  // Every other name must match a table entry exactly.
  for (const auto& [known, code] : kNamedKeys) {
    if (name == known) return code;
  }
  return 0;
}

std::optional<InputScript> ParseInputScript(const std::string& json, std::string* error) {
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &parseError);
  // Broken JSON gives a null document, reported with the parser's message. Valid JSON that is not
  // an array gets its own message.
  if (!document.isArray()) {
    if (error) *error = document.isNull() ? parseError.errorString().toStdString() : "the input is not a list";
    return std::nullopt;
  }
  InputScript script;
  // A batch exists before any Wait, so events before the first Wait feed after frame 1; n Waits
  // give n + 1 batches.
  script.batches.emplace_back();
  for (const QJsonValue& value : document.array()) {
    // A non-object entry reads as an empty object with no type and ends in the Other branch.
    const QJsonObject object = value.toObject();
    const QString type = object.value("type").toString();
    if (type == "Wait") {
      script.batches.emplace_back();
    } else if (type == "MouseMove") {
      script.batches.back().push_back(ReadPointer(Kind::MouseMove, object));
    } else if (type == "MouseDown") {
      script.batches.back().push_back(ReadPointer(Kind::MouseDown, object));
    } else if (type == "MouseUp") {
      script.batches.back().push_back(ReadPointer(Kind::MouseUp, object));
    } else if (type == "KeyDown") {
      script.batches.back().push_back(ReadKey(Kind::KeyDown, object.value("key")));
    } else if (type == "KeyUp") {
      script.batches.back().push_back(ReadKey(Kind::KeyUp, object.value("key")));
    } else if (type == "TextInput") {
      InputEvent event;
      event.kind = Kind::TextInput;
      // Every code point of the string is kept, not only the first.
      event.text = object.value("codepoint").toString().toStdU32String();
      script.batches.back().push_back(std::move(event));
    } else if (const int key = EditingKey(object.value("code").toString()); type == "TextControl" && key) {
      InputEvent event;
      event.kind = Kind::TextEdit;
      event.keyCode = key;
      script.batches.back().push_back(event);
    } else {
      // Clipboard, input method and selecting commands: kept in order, fed as nothing.
      script.batches.back().push_back(InputEvent{});
    }
  }
  return script;
}

}  // namespace flash::tools
