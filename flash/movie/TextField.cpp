/*
 * Keeps a stage text field's text as formatted runs along with its settings, answers scripts'
 * reads and edits, and builds the definition the renderer draws. Each edit that calls changed()
 * refreshes text_, drops the cached shown_ and lines_, refits an auto-sized box and bumps the
 * shared generation counter so the stage redraws. shown() and lines() rebuild lazily from the lead
 * run's format and pick embedded glyphs through embeddedFont or measuredFont. newFormat_ is the
 * format that new text takes; setNewFormat_ keeps it as it was set, before HTML tags left open
 * changed newFormat_.
 */
#include "flash/movie/TextField.h"

#include <algorithm>
#include <cmath>

#include "flash/movie/FieldHtml.h"
#include "flash/movie/FieldMetrics.h"
#include "flash/swf/FilmTwips.h"

namespace movie {

namespace {

constexpr double kTwipsPerPixel = swf::kFilmTwipsPerPixel;

// An unset or unknown alignment name falls back to Left, so any string a script stores still maps
// to a renderer value.
swf::TextAlign AlignOf(const std::optional<std::string>& align) {
  if (!align) return swf::TextAlign::Left;
  if (*align == "right") return swf::TextAlign::Right;
  if (*align == "center") return swf::TextAlign::Center;
  if (*align == "justify") return swf::TextAlign::Justify;
  return swf::TextAlign::Left;
}

const char* AlignName(swf::TextAlign align) {
  switch (align) {
    case swf::TextAlign::Right: return "right";
    case swf::TextAlign::Center: return "center";
    case swf::TextAlign::Justify: return "justify";
    default: return "left";
  }
}

// Unset or non-finite pixels keep the caller's twips value; others are scaled and clamped to the
// uint16_t range, so a negative margin becomes 0.
uint16_t ToTwips(const std::optional<double>& pixels, uint16_t otherwise) {
  if (!pixels || !std::isfinite(*pixels)) return otherwise;
  return static_cast<uint16_t>(std::clamp(*pixels * kTwipsPerPixel, 0.0, 65535.0));
}

}  // namespace

TextField::TextField(const swf::EditTextFields& definition, const swf::FontDefinition* font,
                     std::vector<const swf::FontDefinition*> fonts, uint64_t& generation, int filmVersion)
    : original_(definition),
      box_(definition.bounds),
      generation_(generation),
      font_(font),
      filmVersion_(filmVersion),
      fonts_(std::move(fonts)) {
  // Only the runs hold text from here on; shown() fills the renderer's text from text_.
  original_.initialText.clear();
  settings_.input = !definition.readOnly;
  settings_.html = definition.html;
  settings_.multiline = definition.multiline;
  settings_.wordWrap = definition.wordWrap;
  settings_.password = definition.password;
  settings_.selectable = !definition.noSelect;
  settings_.border = settings_.background = definition.border;
  settings_.embedFonts = definition.useOutlines;
  // The definition's autoSize flag maps only to "left" or "none"; scripts may later set "right" or
  // "center" through settings.
  settings_.autoSize = definition.autoSize ? "left" : "none";
  settings_.maxChars = definition.maxLength.value_or(0);
  settings_.variable = definition.variableName;
  const swf::Rgba color = definition.textColor.value_or(swf::Rgba{0, 0, 0, 255});
  // Packs the colour as 0xRRGGBB with alpha dropped, e.g. r=255, g=128, b=0 gives 0xFF8000;
  // shown() takes alpha back from original_.
  settings_.textColor = (uint32_t(color.r) << 16) | (uint32_t(color.g) << 8) | color.b;

  avm1::TextFormatValues& format = newFormat_;
  format.font = font && !font->name.empty() ? font->name : std::string("Times New Roman");
  // Twips from the film become pixels, the unit TextFormatValues keeps throughout this class.
  format.size = definition.fontHeight / kTwipsPerPixel;
  format.color = settings_.textColor;
  // An HTML field's style comes from its markup, not from its font.
  format.bold = !definition.html && font && font->bold;
  format.italic = !definition.html && font && font->italic;
  format.underline = false;
  format.url = "";
  format.target = "";
  format.align = AlignName(definition.align);
  format.leftMargin = definition.leftMargin / kTwipsPerPixel;
  format.rightMargin = definition.rightMargin / kTwipsPerPixel;
  format.indent = definition.indent / kTwipsPerPixel;
  format.leading = definition.leading / kTwipsPerPixel;
  format.blockIndent = 0;
  format.bullet = false;
  format.kerning = false;
  format.letterSpacing = 0;
  format.tabStops = std::vector<double>{};
  // Snapshot before setHtmlText below, which may let open tags rewrite newFormat_.
  setNewFormat_ = format;
  if (definition.html) {
    setHtmlText(definition.initialText);
  } else {
    // The plain path calls changed() itself, while setHtmlText does so on its own path.
    runs_.assign(definition.initialText, newFormat_);
    changed();
  }
}

const avm1::TextFormatValues& TextField::leadFormat() const {
  // With no runs (empty text), the format new text would take stands in.
  return runs_.runs().empty() ? newFormat_ : runs_.runs().front().format;
}

void TextField::changed() {
  // text_ must be refreshed and both caches dropped before fitBoxToText, which calls lines();
  // otherwise it would measure the old text.
  text_ = runs_.text();
  shown_.reset();
  lines_.reset();
  fitBoxToText();
  ++generation_;
}

std::shared_ptr<const swf::EditTextDefinition> TextField::shown() const {
  // The cached definition stays valid until changed() resets it; setNewFormat does not reset it,
  // because it leaves the runs untouched.
  if (shown_) return shown_;
  auto field = std::make_shared<swf::EditTextDefinition>(0);
  // Copies only the base part of the film's definition, then overrides what the field has changed.
  static_cast<swf::EditTextFields&>(*field) = original_;
  field->bounds = box_;
  field->initialText = text_;
  field->html = false;  // the text is kept without markup
  field->multiline = settings_.multiline;
  field->wordWrap = settings_.wordWrap;
  field->password = settings_.password;
  field->border = false;
  const auto rgb = [](uint32_t color, uint8_t alpha) {
    return swf::Rgba{uint8_t(color >> 16), uint8_t(color >> 8), uint8_t(color), alpha};
  };
  if (settings_.background) field->backgroundColor = rgb(settings_.backgroundColor, 255);
  if (settings_.border) field->borderColor = rgb(settings_.borderColor, 255);
  const avm1::TextFormatValues& format = leadFormat();
  // settings_.textColor holds no alpha, so every colour below borrows the film's text alpha, or
  // 255 when the film set no colour.
  const uint8_t alpha = original_.textColor ? original_.textColor->a : 255;
  field->textColor = rgb(format.color ? static_cast<uint32_t>(*format.color) : settings_.textColor, alpha);
  // A non-positive or unset size keeps the film's height, already in twips, from the copied
  // original_.
  if (format.size && *format.size > 0) field->fontHeight = ToTwips(format.size, original_.fontHeight);
  field->align = AlignOf(format.align);
  field->leftMargin = ToTwips(format.leftMargin, original_.leftMargin);
  field->rightMargin = ToTwips(format.rightMargin, original_.rightMargin);
  field->indent = ToTwips(format.indent, original_.indent);
  if (format.leading && std::isfinite(*format.leading)) {
    // Leading may be negative, so it is clamped to the int16_t range instead of going through
    // ToTwips, which would turn it into 0.
    field->leading = static_cast<int16_t>(std::clamp(*format.leading * kTwipsPerPixel, -32768.0, 32767.0));
  }
  // Embedded glyphs come from the font the format names, when the film has
  // it, else from the field's own.
  if (const swf::FontDefinition* named = embeddedFont(); named && named != font_) field->fontId = named->id;
  // Outlines are used only when a glyph font id is known, either from the film's definition or
  // from the named font.
  field->useOutlines = settings_.embedFonts && field->fontId.has_value();
  // Text in several formats goes as spans, each drawn in its own.
  if (runs_.runs().size() > 1) {
    // Each span names its own font, so the field-wide outline flag follows the setting directly.
    field->useOutlines = settings_.embedFonts;
    for (const TextRun& run : runs_.runs()) {
      swf::EditTextSpan span;
      span.text = run.text;
      const avm1::TextFormatValues& f = run.format;
      // Device text gets no fontId and is drawn by fontName, bold and italic alone.
      if (const swf::FontDefinition* font = measuredFont(f)) span.fontId = font->id;
      span.fontName = f.font.value_or("");
      span.bold = f.bold.value_or(false);
      span.italic = f.italic.value_or(false);
      span.fontHeight = f.size && *f.size > 0 ? ToTwips(f.size, original_.fontHeight) : original_.fontHeight;
      span.color = rgb(f.color ? static_cast<uint32_t>(*f.color) : settings_.textColor, alpha);
      span.align = AlignOf(f.align);
      field->spans.push_back(std::move(span));
    }
  }
  shown_ = std::move(field);
  return shown_;
}

const swf::FontDefinition* TextField::embeddedFont() const {
  if (!settings_.embedFonts) return nullptr;
  const avm1::TextFormatValues& format = leadFormat();
  return FindEmbeddedFont(fonts_, format.font.value_or(""), format.bold.value_or(false),
                          format.italic.value_or(false));
}

const swf::FontDefinition* TextField::measuredFont(const avm1::TextFormatValues& format) const {
  if (!settings_.embedFonts) return nullptr;
  if (const swf::FontDefinition* named = FindEmbeddedFont(fonts_, format.font.value_or(""),
                                                          format.bold.value_or(false), format.italic.value_or(false))) {
    return named;
  }
  return font_ && !font_->glyphs.empty() ? font_ : nullptr;
}

const avm1::StageText::Lines& TextField::lines() const {
  if (lines_) return *lines_;
  FieldMeasureInput input;
  // Embedded glyphs measure exactly: the face the format names, else the
  // film's font for the field.
  if (settings_.embedFonts) {
    input.font = embeddedFont();
    // The field's own font stands in only if it has glyphs; otherwise input.font stays null and
    // measurement uses device text.
    if (!input.font && font_ && !font_->glyphs.empty()) input.font = font_;
  }
  const avm1::TextFormatValues& format = leadFormat();
  const auto twips = [](const std::optional<double>& pixels) {
    return pixels && std::isfinite(*pixels) ? *pixels * kTwipsPerPixel : 0.0;
  };
  // The fallback is original_.fontHeight, already in twips, so unlike the other values it is not
  // scaled.
  input.fontHeight = format.size && *format.size > 0 ? twips(format.size) : original_.fontHeight;
  input.letterSpacing = twips(format.letterSpacing);
  input.leading = twips(format.leading);
  input.leftMargin = twips(format.leftMargin);
  input.rightMargin = twips(format.rightMargin);
  input.indent = twips(format.indent);
  input.blockIndent = twips(format.blockIndent);
  input.boxWidth = box_.xMax - box_.xMin;
  input.multiline = settings_.multiline;
  input.wordWrap = settings_.wordWrap;
  const std::string align = format.align.value_or("left");
  // Before version 8 trailing spaces always count; from version 8 they count only for left or
  // justify, e.g. version 8 with "center" gives false and version 7 gives true.
  input.trailingSpacesCount = filmVersion_ < 8 || (align != "right" && align != "center");
  FieldMeasure measure;
  // Several runs are measured run by run, each in its own font, size and letter spacing.
  if (runs_.runs().size() > 1) {
    std::vector<MeasureSpan> spans;
    for (const TextRun& run : runs_.runs()) {
      const avm1::TextFormatValues& f = run.format;
      spans.push_back({run.text, measuredFont(f), f.size && *f.size > 0 ? twips(f.size) : original_.fontHeight,
                       twips(f.letterSpacing)});
    }
    measure = MeasureField(spans, input);
  } else {
    measure = MeasureField(text_, input);
  }
  Lines lines;
  // The measurement is in twips; scripts read lines in pixels, and each bottom is its line's top
  // plus height.
  lines.width = measure.width / kTwipsPerPixel;
  lines.height = measure.height / kTwipsPerPixel;
  for (const FieldLine& line : measure.lines) {
    lines.tops.push_back(line.top / kTwipsPerPixel);
    lines.bottoms.push_back((line.top + line.height) / kTwipsPerPixel);
  }
  lines_ = std::move(lines);
  return *lines_;
}

// An auto-sized field's box takes the text's height, and its width too when
// the text does not wrap, kept in place at the side (or centre) it names.
void TextField::fitBoxToText() {
  // An auto-size of "none" leaves the box exactly as set.
  if (settings_.autoSize == "none") return;
  const Lines& measured = lines();
  // Rounds the measured pixels back to twips and adds 80 twips.
  const auto gutters = [](double pixels) { return static_cast<int32_t>(std::lround(pixels * kTwipsPerPixel)) + 80; };
  box_.yMax = box_.yMin + gutters(measured.height);
  // A wrapping field keeps its width, since that width decides where lines break.
  if (settings_.wordWrap) return;
  const int32_t width = gutters(measured.width);
  // Example: xMin 0, xMax 1000, width 400 gives 600..1000 for "right", 300..700 for "center"
  // ((1000-0-400)/2 = 300), and 0..400 otherwise.
  if (settings_.autoSize == "right") {
    box_.xMin = box_.xMax - width;
  } else if (settings_.autoSize == "center") {
    box_.xMin = box_.xMin + (box_.xMax - box_.xMin - width) / 2;
  }
  box_.xMax = box_.xMin + width;
}

void TextField::setBoxWidth(double pixels) {
  if (!std::isfinite(pixels)) return;
  // Negative sizes clamp to a zero-width box and huge ones to 1e9 twips, so the int32_t cast
  // cannot overflow; non-finite input is ignored above.
  box_.xMax = box_.xMin + static_cast<int32_t>(std::clamp(pixels * kTwipsPerPixel, 0.0, 1e9));
  changed();
}

void TextField::setBoxHeight(double pixels) {
  if (!std::isfinite(pixels)) return;
  box_.yMax = box_.yMin + static_cast<int32_t>(std::clamp(pixels * kTwipsPerPixel, 0.0, 1e9));
  changed();
}

namespace {

// Text fields end lines with CR: an LF becomes one.
std::string WithFieldLineEnds(std::string text) {
  std::replace(text.begin(), text.end(), '\n', '\r');
  return text;
}

}  // namespace

void TextField::setText(const std::string& text) {
  // Replaces all runs with one run in newFormat_, so formats applied earlier are lost.
  runs_.assign(WithFieldLineEnds(text), newFormat_);
  changed();
}

std::string TextField::htmlText() const {
  // A plain field gives its text back unchanged, without markup.
  if (!settings_.html) return text_;
  return HtmlFromRuns(runs_);
}

void TextField::setHtmlText(const std::string& html) {
  if (!settings_.html) {
    // In a plain field the markup is taken as literal text.
    setText(html);
    return;
  }
  HtmlReading reading;
  // Films before version 7 break lines from markup in one-line fields too.
  reading.multiline = settings_.multiline || filmVersion_ < 7;
  reading.condenseWhite = settings_.condenseWhite;
  reading.filmVersion = filmVersion_;
  // Before version 8 tags left open by earlier markup do not carry over
  // into new markup, only into assigned text.
  HtmlRuns read = RunsFromHtml(html, filmVersion_ >= 8 ? newFormat_ : setNewFormat_, reading);
  runs_ = std::move(read.runs);
  // Tags left open change newFormat_, so text typed or assigned later continues in them;
  // setNewFormat_ keeps the value as it was set.
  if (read.openFormat) newFormat_ = *read.openFormat;
  changed();
}

namespace {

// Negative script indexes count as 0; TextRuns clamps indexes past the end.
size_t CharIndex(int index) { return static_cast<size_t>(std::max(index, 0)); }

}  // namespace

// The new text takes the format of the character after it, or at the end
// the format of new text.
void TextField::replaceRange(int begin, int end, const std::string& with) {
  // Example: text "abc" with replaceRange(1, 2, "X") takes the format of 'c'; replaceRange(0, 3,
  // "X") finds to == length, so it uses newFormat_.
  const size_t to = CharIndex(end);
  const avm1::TextFormatValues format = to < runs_.length() ? runs_.formatOf(to, to + 1) : newFormat_;
  runs_.replace(CharIndex(begin), to, WithFieldLineEnds(with), format);
  changed();
}

void TextField::replaceRangeInNewFormat(int begin, int end, const std::string& with) {
  runs_.replace(CharIndex(begin), CharIndex(end), WithFieldLineEnds(with), newFormat_);
  changed();
}

avm1::TextFormatValues TextField::formatOf(int begin, int end) const {
  return runs_.formatOf(CharIndex(begin), CharIndex(end));
}

void TextField::applyFormat(int begin, int end, const avm1::TextFormatValues& changes) {
  runs_.applyFormat(CharIndex(begin), CharIndex(end), changes);
  changed();
}

void TextField::setSettings(const avm1::TextFieldSettings& settings) {
  // changed() runs even when the settings are equal, because autoSize, wordWrap or embedFonts may
  // reshape the box and lines.
  settings_ = settings;
  changed();
}

// Neither cache is reset here, because the shown text keeps its formats and only later insertions
// use the new one.
void TextField::setNewFormat(const avm1::TextFormatValues& format) { newFormat_ = setNewFormat_ = format; }

}  // namespace movie
