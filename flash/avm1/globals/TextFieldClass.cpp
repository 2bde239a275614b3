// TextField: what scripts read and set of a text field, as properties of
// TextField.prototype that reach the field on the stage, and its methods.
#include <algorithm>
#include <cmath>

#include "flash/avm1/Activation.h"
#include "flash/avm1/ArrayObject.h"
#include "flash/avm1/ClipObject.h"
#include "flash/avm1/Runtime.h"
#include "flash/avm1/StageText.h"
#include "flash/avm1/StringText.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

const Value kNull(static_cast<Object*>(nullptr));

StageText* Field(Object* self) {
  auto* object = dynamic_cast<ClipObject*>(self);
  StageClip* clip = object ? object->clip() : nullptr;
  return clip ? clip->textField() : nullptr;
}

// A field bound to a variable takes its value, when it has one. With
// `onlyOnClips`, only a variable of a clip counts: a clip tells its bound
// fields at once when a member changes, other objects wait for the frame.
void ShowVariable(Activation& act, Object* self, StageText& field, bool onlyOnClips) {
  const std::string& variable = field.settings().variable;
  StageClip* parent = variable.empty() ? nullptr : static_cast<ClipObject*>(self)->clip()->parentClip();
  // Reading an HTML field does not parse its variable again: that would
  // drop the formats set since.
  if (!parent || (onlyOnClips && field.settings().html)) return;
  const std::optional<std::string> value = act.runtime().variableText(parent->object(), variable, onlyOnClips);
  if (!value || *value == field.text()) return;
  if (field.settings().html) {
    field.setHtmlText(*value);
  } else {
    field.setText(*value);
  }
}

int Length(const StageText& field) { return static_cast<int>(CharLength(field.text(), true)); }

// A setting read and changed through a copy, which goes back to the field.
template <typename Change>
Value ChangeSettings(Object* self, Change change) {
  if (StageText* field = Field(self)) {
    TextFieldSettings settings = field->settings();
    change(settings);
    field->setSettings(settings);
  }
  return Value();
}

#define BOOL_SETTING(Name, member)                                                      \
  Value Get##Name(Activation&, Object* self, std::span<const Value>) {                  \
    StageText* field = Field(self);                                                     \
    return field ? Value(field->settings().member) : Value();                           \
  }                                                                                     \
  Value Set##Name(Activation& act, Object* self, std::span<const Value> args) {         \
    const bool value = act.toBoolean(act.argument(args, 0));                            \
    return ChangeSettings(self, [&](TextFieldSettings& settings) { settings.member = value; }); \
  }

BOOL_SETTING(Html, html)
BOOL_SETTING(Multiline, multiline)
BOOL_SETTING(WordWrap, wordWrap)
BOOL_SETTING(Password, password)
BOOL_SETTING(Selectable, selectable)
BOOL_SETTING(Border, border)
BOOL_SETTING(Background, background)
BOOL_SETTING(EmbedFonts, embedFonts)
BOOL_SETTING(CondenseWhite, condenseWhite)
BOOL_SETTING(MouseWheelEnabled, mouseWheelEnabled)

#undef BOOL_SETTING

uint32_t ColorArgument(Activation& act, std::span<const Value> args) {
  return static_cast<uint32_t>(act.toInt32(act.argument(args, 0))) & 0xFFFFFF;
}

Value GetBackgroundColor(Activation&, Object* self, std::span<const Value>) {
  StageText* field = Field(self);
  return field ? Value(static_cast<double>(field->settings().backgroundColor)) : Value();
}

Value SetBackgroundColor(Activation& act, Object* self, std::span<const Value> args) {
  const uint32_t color = ColorArgument(act, args);
  return ChangeSettings(self, [&](TextFieldSettings& settings) { settings.backgroundColor = color; });
}

Value GetBorderColor(Activation&, Object* self, std::span<const Value>) {
  StageText* field = Field(self);
  return field ? Value(static_cast<double>(field->settings().borderColor)) : Value();
}

Value SetBorderColor(Activation& act, Object* self, std::span<const Value> args) {
  const uint32_t color = ColorArgument(act, args);
  return ChangeSettings(self, [&](TextFieldSettings& settings) { settings.borderColor = color; });
}

Value GetTextColor(Activation&, Object* self, std::span<const Value>) {
  StageText* field = Field(self);
  return field ? Value(static_cast<double>(field->settings().textColor)) : Value();
}

// The colour of all the text and of text to come.
Value SetTextColor(Activation& act, Object* self, std::span<const Value> args) {
  StageText* field = Field(self);
  if (!field) return Value();
  const uint32_t color = ColorArgument(act, args);
  TextFieldSettings settings = field->settings();
  settings.textColor = color;
  field->setSettings(settings);
  TextFormatValues colour;
  colour.color = color;
  field->applyFormat(0, Length(*field), colour);
  TextFormatValues format = field->newFormat();
  format.color = color;
  field->setNewFormat(format);
  return Value();
}

Value GetType(Activation&, Object* self, std::span<const Value>) {
  StageText* field = Field(self);
  if (!field) return Value();
  return Value(field->settings().input ? "input" : "dynamic");
}

// Only the two names, in any case, change the type.
Value SetType(Activation& act, Object* self, std::span<const Value> args) {
  const std::string type = act.toString(act.argument(args, 0));
  return ChangeSettings(self, [&](TextFieldSettings& settings) {
    if (SameName(type, "input", false)) settings.input = true;
    if (SameName(type, "dynamic", false)) settings.input = false;
  });
}

Value GetAutoSize(Activation&, Object* self, std::span<const Value>) {
  StageText* field = Field(self);
  return field ? Value(field->settings().autoSize) : Value();
}

// true is "left", false "none"; other values than the four names are "none".
Value SetAutoSize(Activation& act, Object* self, std::span<const Value> args) {
  const Value value = act.argument(args, 0);
  std::string autoSize = "none";
  if (value.isBoolean()) {
    autoSize = value.boolean() ? "left" : "none";
  } else {
    const std::string name = act.toString(value);
    for (const char* known : {"left", "center", "right"}) {
      if (SameName(name, known, false)) autoSize = known;
    }
  }
  return ChangeSettings(self, [&](TextFieldSettings& settings) { settings.autoSize = autoSize; });
}

Value GetVariable(Activation&, Object* self, std::span<const Value>) {
  StageText* field = Field(self);
  if (!field) return Value();
  return field->settings().variable.empty() ? kNull : Value(field->settings().variable);
}

Value SetVariable(Activation& act, Object* self, std::span<const Value> args) {
  const Value value = act.argument(args, 0);
  const std::string variable = value.isNullish() ? std::string() : act.toString(value);
  ChangeSettings(self, [&](TextFieldSettings& settings) { settings.variable = variable; });
  // The field shows the variable's value at once when there is one.
  if (StageText* field = Field(self)) ShowVariable(act, self, *field, false);
  return Value();
}

Value GetMaxChars(Activation&, Object* self, std::span<const Value>) {
  StageText* field = Field(self);
  if (!field) return Value();
  return field->settings().maxChars > 0 ? Value(field->settings().maxChars) : kNull;
}

Value SetMaxChars(Activation& act, Object* self, std::span<const Value> args) {
  const double number = act.toNumber(act.argument(args, 0));
  const int maxChars = std::isfinite(number) ? static_cast<int>(std::clamp(number, 0.0, 2147483647.0)) : 0;
  return ChangeSettings(self, [&](TextFieldSettings& settings) { settings.maxChars = maxChars; });
}

Value GetRestrict(Activation&, Object* self, std::span<const Value>) {
  StageText* field = Field(self);
  if (!field) return Value();
  return field->settings().restrict ? Value(*field->settings().restrict) : kNull;
}

Value SetRestrict(Activation& act, Object* self, std::span<const Value> args) {
  const Value value = act.argument(args, 0);
  // An empty list restricts nothing, as none does.
  std::optional<std::string> restrict;
  if (!value.isNullish()) restrict = act.toString(value);
  if (restrict && restrict->empty()) restrict.reset();
  return ChangeSettings(self, [&](TextFieldSettings& settings) { settings.restrict = restrict; });
}

int MaxScroll(const StageText& field);

// The line at the top: as far as scripts set it, while lines remain below.
Value GetScroll(Activation&, Object* self, std::span<const Value>) {
  StageText* field = Field(self);
  return field ? Value(std::clamp(field->settings().scroll, 1, MaxScroll(*field))) : Value();
}

// The line is taken as a 32-bit integer and counted from 0 with 32-bit
// wrapping, as the player does: -2^31 wraps round to the last line.
Value SetScroll(Activation& act, Object* self, std::span<const Value> args) {
  StageText* field = Field(self);
  if (!field) return Value();
  const int32_t line = act.toInt32(act.argument(args, 0));
  const auto index = static_cast<int32_t>(static_cast<uint32_t>(line) - 1u);
  const int scroll = std::clamp(index, 0, MaxScroll(*field) - 1) + 1;
  return ChangeSettings(self, [&](TextFieldSettings& settings) { settings.scroll = scroll; });
}

Value GetHScroll(Activation&, Object* self, std::span<const Value>) {
  StageText* field = Field(self);
  return field ? Value(field->settings().hscroll) : Value();
}

Value SetHScroll(Activation& act, Object* self, std::span<const Value> args) {
  const double number = act.toNumber(act.argument(args, 0));
  if (!std::isfinite(number)) return Value();
  const int hscroll = static_cast<int>(std::clamp(number, 0.0, 2147483647.0));
  return ChangeSettings(self, [&](TextFieldSettings& settings) { settings.hscroll = hscroll; });
}

Value GetTextWidth(Activation&, Object* self, std::span<const Value>) {
  StageText* field = Field(self);
  return field ? Value(std::floor(field->lines().width)) : Value();
}

Value GetTextHeight(Activation&, Object* self, std::span<const Value>) {
  StageText* field = Field(self);
  return field ? Value(std::floor(field->lines().height)) : Value();
}

// The space lines have in the box: its height less the gutters.
double ShownHeight(const StageText& field) { return std::max(0.0, field.boxHeight() - 4); }

// The last line to scroll to: the first of the last box full of lines.
int MaxScroll(const StageText& field) {
  const StageText::Lines& lines = field.lines();
  const double bottom = lines.bottoms.back();
  size_t first = lines.tops.size();
  while (first > 1 && bottom - lines.tops[first - 2] <= ShownHeight(field)) --first;
  return static_cast<int>(first);
}

Value GetMaxScroll(Activation&, Object* self, std::span<const Value>) {
  StageText* field = Field(self);
  return field ? Value(MaxScroll(*field)) : Value();
}

// The last line wholly shown with `scroll` at the top (at least that one).
Value GetBottomScroll(Activation&, Object* self, std::span<const Value>) {
  StageText* field = Field(self);
  if (!field) return Value();
  const StageText::Lines& lines = field->lines();
  const size_t top = static_cast<size_t>(std::clamp(field->settings().scroll, 1, MaxScroll(*field))) - 1;
  size_t last = top + 1;
  while (last < lines.tops.size() && lines.bottoms[last] - lines.tops[top] <= ShownHeight(*field)) ++last;
  return Value(static_cast<int>(last));
}

Value GetMaxHScroll(Activation&, Object* self, std::span<const Value>) {
  StageText* field = Field(self);
  if (!field) return Value();
  return Value(std::max(0.0, std::round(field->lines().width - (field->boxWidth() - 4))));
}

Value GetText(Activation& act, Object* self, std::span<const Value>) {
  StageText* field = Field(self);
  if (!field) return Value();
  ShowVariable(act, self, *field, true);
  return Value(field->text());
}

// A field bound to a variable writes what it is given there too.
void WriteVariable(Activation& act, Object* self, StageText& field) {
  const std::string& variable = field.settings().variable;
  StageClip* parent = variable.empty() ? nullptr : static_cast<ClipObject*>(self)->clip()->parentClip();
  if (parent) act.runtime().setVariableText(parent->object(), variable, field.text());
}

Value SetText(Activation& act, Object* self, std::span<const Value> args) {
  StageText* field = Field(self);
  if (!field) return Value();
  field->setText(act.toString(act.argument(args, 0)));
  WriteVariable(act, self, *field);
  return Value();
}

Value GetHtmlText(Activation&, Object* self, std::span<const Value>) {
  StageText* field = Field(self);
  return field ? Value(field->htmlText()) : Value();
}

Value SetHtmlText(Activation& act, Object* self, std::span<const Value> args) {
  StageText* field = Field(self);
  if (!field) return Value();
  field->setHtmlText(act.toString(act.argument(args, 0)));
  WriteVariable(act, self, *field);
  return Value();
}

Value GetLength(Activation&, Object* self, std::span<const Value>) {
  StageText* field = Field(self);
  return field ? Value(static_cast<double>(CharLength(field->text(), true))) : Value();
}

// The characters a format call names: all of them without arguments, one
// with an index, a range with two. Indexes below 0 or not numbers are 0,
// so a range that ends before the start names nothing.
struct CharRange {
  int begin = 0, end = 0;
};

CharRange RangeArguments(Activation& act, const StageText& field, std::span<const Value> indexes) {
  if (indexes.empty()) return {0, Length(field)};
  const auto number = [&](const Value& value) {
    const double n = act.toNumber(value);
    return std::isfinite(n) ? n : 0.0;
  };
  const double begin = number(indexes[0]);
  const double end = indexes.size() == 1 ? begin + 1 : number(indexes[1]);
  const auto index = [](double n) { return static_cast<int>(std::clamp(n, 0.0, 2147483646.0)); };
  return {index(begin), index(end)};
}

Value GetTextFormat(Activation& act, Object* self, std::span<const Value> args) {
  StageText* field = Field(self);
  if (!field) return Value();
  const CharRange range = RangeArguments(act, *field, args.first(std::min<size_t>(args.size(), 2)));
  return Value(MakeTextFormat(act, field->formatOf(range.begin, range.end)));
}

Value GetNewTextFormat(Activation& act, Object* self, std::span<const Value>) {
  StageText* field = Field(self);
  return field ? Value(MakeTextFormat(act, field->newFormat())) : Value();
}

// setTextFormat([begin, [end,]] format): the format is the last argument,
// and only what it sets changes.
Value SetTextFormat(Activation& act, Object* self, std::span<const Value> args) {
  StageText* field = Field(self);
  if (!field || args.empty() || !args.back().isObject()) return Value();
  const CharRange range = RangeArguments(act, *field, args.first(std::min<size_t>(args.size() - 1, 2)));
  TextFormatValues changes;
  MergeTextFormat(act, args.back().object(), changes);
  field->applyFormat(range.begin, range.end, changes);
  return Value();
}

Value SetNewTextFormat(Activation& act, Object* self, std::span<const Value> args) {
  StageText* field = Field(self);
  if (!field || args.empty()) return Value();
  TextFormatValues format = field->newFormat();
  MergeTextFormat(act, args[0].object(), format);
  field->setNewFormat(format);
  return Value();
}

// replaceText(begin, end, text): nothing for a range backwards or before
// the start; the new-text format
// becomes that of the character at the caret.
Value ReplaceText(Activation& act, Object* self, std::span<const Value> args) {
  StageText* field = Field(self);
  if (!field || args.size() < 3) return Value();
  const double begin = act.toNumber(args[0]);
  const double end = act.toNumber(args[1]);
  if (!std::isfinite(begin) || !std::isfinite(end) || begin < 0 || end < begin) return Value();
  const std::string with = act.toString(args[2]);
  // Before version 8 an empty string removes nothing.
  if (!with.empty() || act.version() >= 8) {
    field->replaceRange(static_cast<int>(std::min(begin, 1e9)), static_cast<int>(std::min(end, 1e9)), with);
  }
  if (const int length = Length(*field); length > 0) {
    const int caret = std::clamp(field->selection.caret, 0, length - 1);
    field->setNewFormat(field->formatOf(caret, caret + 1));
  }
  return Value();
}

// replaceSel(text): the selection becomes the text, in the new-text format,
// and the caret goes after it.
Value ReplaceSel(Activation& act, Object* self, std::span<const Value> args) {
  StageText* field = Field(self);
  if (!field || args.empty()) return Value();
  const std::string with = act.toString(args[0]);
  const int length = Length(*field);
  const int begin = std::clamp(std::min(field->selection.begin, field->selection.end), 0, length);
  const int end = std::clamp(std::max(field->selection.begin, field->selection.end), 0, length);
  field->replaceRangeInNewFormat(begin, end, with);
  const int caret = begin + static_cast<int>(CharLength(with, true));
  field->selection = {caret, caret, caret};
  WriteVariable(act, self, *field);
  return Value();
}

Value RemoveTextField(Activation&, Object* self, std::span<const Value>) {
  auto* object = dynamic_cast<ClipObject*>(self);
  if (StageClip* clip = object ? object->clip() : nullptr; clip && clip->textField()) clip->removeByScript();
  return Value();
}

// The device fonts a field may name: the generic ones always work.
Value GetFontList(Activation& act, Object*, std::span<const Value>) {
  return Value(static_cast<Object*>(act.runtime().makeArray({Value("_sans"), Value("_serif"), Value("_typewriter")})));
}

}  // namespace

void InstallTextFieldClass(Runtime& runtime) {
  Object* prototype = runtime.makeObject();
  runtime.prototypes().textField = prototype;
  const NativeMethod methods[] = {
      {"replaceText", ReplaceText, kHidden | OnlyFrom7},       {"replaceSel", ReplaceSel, kHidden | OnlyFrom6},       {"removeTextField", RemoveTextField, kHidden | OnlyFrom6},
      {"getTextFormat", GetTextFormat, kHidden | OnlyFrom6},   {"setTextFormat", SetTextFormat, kHidden | OnlyFrom6},
      {"getNewTextFormat", GetNewTextFormat, kHidden | OnlyFrom6}, {"setNewTextFormat", SetNewTextFormat, kHidden | OnlyFrom6},
      {"getDepth", GetDisplayDepth, kHidden | OnlyFrom6},
  };
  runtime.defineMethods(prototype, methods);
  // Defined in this order, they enumerate from the last one back. Films
  // before version 6 see none of them.
  const struct {
    const char* name;
    NativeFn get;
    NativeFn set;
  } properties[] = {
      {"scroll", GetScroll, SetScroll},
      {"maxscroll", GetMaxScroll, nullptr},
      {"borderColor", GetBorderColor, SetBorderColor},
      {"backgroundColor", GetBackgroundColor, SetBackgroundColor},
      {"textColor", GetTextColor, SetTextColor},
      {"autoSize", GetAutoSize, SetAutoSize},
      {"text", GetText, SetText},
      {"type", GetType, SetType},
      {"htmlText", GetHtmlText, SetHtmlText},
      {"variable", GetVariable, SetVariable},
      {"hscroll", GetHScroll, SetHScroll},
      {"maxhscroll", GetMaxHScroll, nullptr},
      {"maxChars", GetMaxChars, SetMaxChars},
      {"embedFonts", GetEmbedFonts, SetEmbedFonts},
      {"html", GetHtml, SetHtml},
      {"border", GetBorder, SetBorder},
      {"background", GetBackground, SetBackground},
      {"wordWrap", GetWordWrap, SetWordWrap},
      {"password", GetPassword, SetPassword},
      {"multiline", GetMultiline, SetMultiline},
      {"selectable", GetSelectable, SetSelectable},
      {"length", GetLength, nullptr},
      {"bottomScroll", GetBottomScroll, nullptr},
      {"textWidth", GetTextWidth, nullptr},
      {"textHeight", GetTextHeight, nullptr},
      {"restrict", GetRestrict, SetRestrict},
      {"condenseWhite", GetCondenseWhite, SetCondenseWhite},
      {"mouseWheelEnabled", GetMouseWheelEnabled, SetMouseWheelEnabled},
  };
  for (const auto& property : properties) {
    FunctionObject* setter = property.set ? runtime.makeFunction(property.set) : nullptr;
    prototype->defineAccessor(property.name, runtime.makeFunction(property.get), setter, OnlyFrom6);
  }
  FunctionObject* constructor = runtime.makeClass(nullptr, nullptr, prototype);
  constructor->define("getFontList", Value(static_cast<Object*>(runtime.makeFunction(GetFontList))), kHidden);
  runtime.global()->define("TextField", Value(static_cast<Object*>(constructor)), DontEnum);
}

}  // namespace avm1
