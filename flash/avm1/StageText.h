#pragma once
// The interpreter's view of a text field on the stage. A text field is a
// display object like a clip (StageClip gives its place, name and depth);
// this adds its text and its settings. The movie layer implements it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "flash/avm1/TextFormatValues.h"

namespace avm1 {

// A text field's settings other than its text and format.
struct TextFieldSettings {
  bool input = false;  // type "input", else "dynamic"
  bool html = false;
  bool multiline = false;
  bool wordWrap = false;
  bool password = false;
  bool selectable = true;
  bool border = false;
  bool background = false;
  bool embedFonts = false;
  bool condenseWhite = false;
  bool mouseWheelEnabled = true;
  uint32_t textColor = 0;
  uint32_t backgroundColor = 0xFFFFFF;
  uint32_t borderColor = 0;
  std::string autoSize = "none";  // "none", "left", "center" or "right"
  int maxChars = 0;               // 0: no limit (reads as null)
  std::optional<std::string> restrict;
  std::string variable;  // "": bound to none (reads as null)
  int scroll = 1;
  int hscroll = 0;
};

class StageText {
 public:
  virtual ~StageText() = default;

  // The text without markup, line ends as given (HTML paragraphs end with "\r").
  virtual std::string text() const = 0;
  virtual void setText(const std::string& text) = 0;
  // The text as HTML (the plain text when the field is not an HTML field).
  virtual std::string htmlText() const = 0;
  virtual void setHtmlText(const std::string& html) = 0;
  // Replaces the characters from `begin` to `end` of text() (counted in
  // characters, not bytes; brought into range). The new text takes the
  // format of the character after it (at the end, the new-text format);
  // typed text takes the new-text format.
  virtual void replaceRange(int begin, int end, const std::string& with) = 0;
  virtual void replaceRangeInNewFormat(int begin, int end, const std::string& with) = 0;

  virtual const TextFieldSettings& settings() const = 0;
  virtual void setSettings(const TextFieldSettings& settings) = 0;
  // The format of the characters from `begin` up to `end`: what differs
  // among them is unset. An empty range reads the character at `begin`.
  virtual TextFormatValues formatOf(int begin, int end) const = 0;
  // Sets what `changes` sets on those characters (paragraph properties on
  // the whole paragraphs they touch).
  virtual void applyFormat(int begin, int end, const TextFormatValues& changes) = 0;
  // The format new text gets: assigned text, HTML outside any tag, typing.
  virtual const TextFormatValues& newFormat() const = 0;
  virtual void setNewFormat(const TextFormatValues& format) = 0;

  // The text as laid out, in pixels: the widest line, the height of all,
  // and each line's top and bottom below the first line's top.
  struct Lines {
    double width = 0, height = 0;
    std::vector<double> tops, bottoms;  // at least one line
  };
  virtual const Lines& lines() const = 0;

  // The box, in pixels, that the text is laid out in.
  virtual double boxWidth() const = 0;
  virtual double boxHeight() const = 0;

  // The characters selected, from `begin` up to `end`; the caret is at
  // `caret`. Kept by the interpreter (TextEditing.h).
  struct Selection {
    int begin = 0, end = 0, caret = 0;
  } selection;
};

}  // namespace avm1
