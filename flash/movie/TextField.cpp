#include "flash/movie/TextField.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "flash/avm1/StringText.h"
#include "flash/movie/FieldMetrics.h"
#include "flash/swf/FilmTwips.h"

namespace movie {

namespace {

constexpr double kTwipsPerPixel = swf::kFilmTwipsPerPixel;

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The value of `name="..."` (or '...', or bare) in a tag's text; empty when absent.
std::string Attribute(const std::string& tag, const std::string& name) {
  const std::string lower = Lower(tag);
  size_t at = 0;
  while ((at = lower.find(name, at)) != std::string::npos) {
    const bool startsWord = at > 0 && std::isspace(static_cast<unsigned char>(lower[at - 1]));
    size_t next = at + name.size();
    while (next < tag.size() && tag[next] == ' ') ++next;
    if (!startsWord || next >= tag.size() || tag[next] != '=') {
      at += name.size();
      continue;
    }
    ++next;
    while (next < tag.size() && tag[next] == ' ') ++next;
    if (next < tag.size() && (tag[next] == '"' || tag[next] == '\'')) {
      const size_t end = tag.find(tag[next], next + 1);
      return tag.substr(next + 1, end == std::string::npos ? std::string::npos : end - next - 1);
    }
    size_t end = next;
    while (end < tag.size() && !std::isspace(static_cast<unsigned char>(tag[end]))) ++end;
    return tag.substr(next, end - next);
  }
  return {};
}

// Decodes the entity at `html[at]` ('&') into `out`; false when it is none.
bool DecodeEntity(const std::string& html, size_t& at, std::string& out) {
  const size_t end = html.find(';', at);
  if (end == std::string::npos || end - at > 10) return false;
  const std::string name = html.substr(at + 1, end - at - 1);
  static constexpr struct {
    const char* name;
    const char* text;
  } kNamed[] = {{"lt", "<"}, {"gt", ">"}, {"amp", "&"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\xC2\xA0"}};
  for (const auto& entity : kNamed) {
    if (name == entity.name) {
      out += entity.text;
      at = end;
      return true;
    }
  }
  if (name.size() > 1 && name[0] == '#') {
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string digits = name.substr(hex ? 2 : 1);
    if (digits.empty() || digits.size() > 7) return false;
    uint32_t code = 0;
    for (const char c : digits) {
      const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                        : hex && std::isxdigit(static_cast<unsigned char>(c))
                            ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                            : -1;
      if (digit < 0) return false;
      code = code * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
    }
    avm1::AppendCharCode(out, code, true);
    at = end;
    return true;
  }
  return false;
}

std::string Escape(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Number(double value) {
  if (value == std::trunc(value) && std::abs(value) < 1e15) return std::to_string(static_cast<long long>(value));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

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

uint16_t ToTwips(const std::optional<double>& pixels, uint16_t otherwise) {
  if (!pixels || !std::isfinite(*pixels)) return otherwise;
  return static_cast<uint16_t>(std::clamp(*pixels * kTwipsPerPixel, 0.0, 65535.0));
}

}  // namespace

std::string PlainFromHtml(const std::string& html, avm1::TextFormatValues& format) {
  std::string plain;
  plain.reserve(html.size());
  bool sawParagraph = false, sawFont = false;
  for (size_t i = 0; i < html.size(); ++i) {
    const char c = html[i];
    if (c == '<') {
      const size_t close = html.find('>', i);
      if (close == std::string::npos) break;  // an unfinished tag hides the rest
      const std::string tag = html.substr(i + 1, close - i - 1);
      std::string name = Lower(tag.substr(0, tag.find_first_of(" \t\r\n/", 1)));
      if (!tag.empty() && tag[0] == '/') name = "/" + Lower(tag.substr(1));
      if (name == "br" || name == "/p" || name == "/li") plain += '\r';
      if (name == "p" && !sawParagraph) {
        sawParagraph = true;
        const std::string align = Lower(Attribute(tag, "align"));
        if (align == "left" || align == "right" || align == "center" || align == "justify") format.align = align;
      }
      if (name == "font" && !sawFont) {
        sawFont = true;
        if (const std::string face = Attribute(tag, "face"); !face.empty()) format.font = face;
        if (const std::string size = Attribute(tag, "size"); !size.empty()) {
          const double points = std::atof(size.c_str());
          if (points > 0) format.size = points;
        }
        if (const std::string color = Attribute(tag, "color"); color.size() == 7 && color[0] == '#') {
          format.color = static_cast<double>(std::strtoul(color.c_str() + 1, nullptr, 16));
        }
      }
      i = close;
      continue;
    }
    if (c == '&' && DecodeEntity(html, i, plain)) continue;
    plain += c == '\n' ? '\r' : c;
  }
  // A last paragraph's end adds no empty line.
  if (!plain.empty() && plain.back() == '\r') plain.pop_back();
  return plain;
}

TextField::TextField(const swf::EditTextFields& definition, const swf::FontDefinition* font,
                     std::vector<const swf::FontDefinition*> fonts, uint64_t& generation, int filmVersion)
    : original_(definition),
      box_(definition.bounds),
      generation_(generation),
      font_(font),
      filmVersion_(filmVersion),
      fonts_(std::move(fonts)) {
  original_.initialText.clear();
  settings_.input = !definition.readOnly;
  settings_.html = definition.html;
  settings_.multiline = definition.multiline;
  settings_.wordWrap = definition.wordWrap;
  settings_.password = definition.password;
  settings_.selectable = !definition.noSelect;
  settings_.border = settings_.background = definition.border;
  settings_.embedFonts = definition.useOutlines;
  settings_.autoSize = definition.autoSize ? "left" : "none";
  settings_.maxChars = definition.maxLength.value_or(0);
  settings_.variable = definition.variableName;
  const swf::Rgba color = definition.textColor.value_or(swf::Rgba{0, 0, 0, 255});
  settings_.textColor = (uint32_t(color.r) << 16) | (uint32_t(color.g) << 8) | color.b;

  format_.font = font && !font->name.empty() ? font->name : std::string("Times New Roman");
  format_.size = definition.fontHeight / kTwipsPerPixel;
  format_.color = settings_.textColor;
  format_.bold = font && font->bold;
  format_.italic = font && font->italic;
  format_.underline = false;
  format_.url = "";
  format_.target = "";
  format_.align = AlignName(definition.align);
  format_.leftMargin = definition.leftMargin / kTwipsPerPixel;
  format_.rightMargin = definition.rightMargin / kTwipsPerPixel;
  format_.indent = definition.indent / kTwipsPerPixel;
  format_.leading = definition.leading / kTwipsPerPixel;
  format_.blockIndent = 0;
  format_.bullet = false;
  format_.kerning = false;
  format_.letterSpacing = 0;
  newFormat_ = format_;
  text_ = definition.html ? PlainFromHtml(definition.initialText, format_) : definition.initialText;
  fitBoxToText();
}

void TextField::changed() {
  shown_.reset();
  lines_.reset();
  fitBoxToText();
  ++generation_;
}

std::shared_ptr<const swf::EditTextDefinition> TextField::shown() const {
  if (shown_) return shown_;
  auto field = std::make_shared<swf::EditTextDefinition>(0);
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
  const uint8_t alpha = original_.textColor ? original_.textColor->a : 255;
  field->textColor = rgb(format_.color ? static_cast<uint32_t>(*format_.color) : settings_.textColor, alpha);
  if (format_.size && *format_.size > 0) field->fontHeight = ToTwips(format_.size, original_.fontHeight);
  field->align = AlignOf(format_.align);
  field->leftMargin = ToTwips(format_.leftMargin, original_.leftMargin);
  field->rightMargin = ToTwips(format_.rightMargin, original_.rightMargin);
  field->indent = ToTwips(format_.indent, original_.indent);
  if (format_.leading && std::isfinite(*format_.leading)) {
    field->leading = static_cast<int16_t>(std::clamp(*format_.leading * kTwipsPerPixel, -32768.0, 32767.0));
  }
  // Embedded glyphs come from the font the format names, when the film has
  // it, else from the field's own.
  if (const swf::FontDefinition* named = embeddedFont(); named && named != font_) field->fontId = named->id;
  field->useOutlines = settings_.embedFonts && field->fontId.has_value();
  shown_ = std::move(field);
  return shown_;
}

const swf::FontDefinition* TextField::embeddedFont() const {
  if (!settings_.embedFonts) return nullptr;
  return FindEmbeddedFont(fonts_, format_.font.value_or(""), format_.bold.value_or(false),
                          format_.italic.value_or(false));
}

const avm1::StageText::Lines& TextField::lines() const {
  if (lines_) return *lines_;
  FieldMeasureInput input;
  // Embedded glyphs measure exactly: the face the format names, else the
  // film's font for the field.
  if (settings_.embedFonts) {
    input.font = embeddedFont();
    if (!input.font && font_ && !font_->glyphs.empty()) input.font = font_;
  }
  const auto twips = [](const std::optional<double>& pixels) {
    return pixels && std::isfinite(*pixels) ? *pixels * kTwipsPerPixel : 0.0;
  };
  input.fontHeight = format_.size && *format_.size > 0 ? twips(format_.size) : original_.fontHeight;
  input.letterSpacing = twips(format_.letterSpacing);
  input.leading = twips(format_.leading);
  input.leftMargin = twips(format_.leftMargin);
  input.rightMargin = twips(format_.rightMargin);
  input.indent = twips(format_.indent);
  input.blockIndent = twips(format_.blockIndent);
  input.boxWidth = box_.xMax - box_.xMin;
  input.multiline = settings_.multiline;
  input.wordWrap = settings_.wordWrap;
  const std::string align = format_.align.value_or("left");
  input.trailingSpacesCount = filmVersion_ < 8 || (align != "right" && align != "center");
  const FieldMeasure measure = MeasureField(text_, input);
  Lines lines;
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
  if (settings_.autoSize == "none") return;
  const Lines& measured = lines();
  const auto gutters = [](double pixels) { return static_cast<int32_t>(std::lround(pixels * kTwipsPerPixel)) + 80; };
  box_.yMax = box_.yMin + gutters(measured.height);
  if (settings_.wordWrap) return;
  const int32_t width = gutters(measured.width);
  if (settings_.autoSize == "right") {
    box_.xMin = box_.xMax - width;
  } else if (settings_.autoSize == "center") {
    box_.xMin = box_.xMin + (box_.xMax - box_.xMin - width) / 2;
  }
  box_.xMax = box_.xMin + width;
}

void TextField::setBoxWidth(double pixels) {
  if (!std::isfinite(pixels)) return;
  box_.xMax = box_.xMin + static_cast<int32_t>(std::clamp(pixels * kTwipsPerPixel, 0.0, 1e9));
  changed();
}

void TextField::setBoxHeight(double pixels) {
  if (!std::isfinite(pixels)) return;
  box_.yMax = box_.yMin + static_cast<int32_t>(std::clamp(pixels * kTwipsPerPixel, 0.0, 1e9));
  changed();
}

void TextField::setText(const std::string& text) {
  text_ = text;
  format_ = newFormat_;
  changed();
}

std::string TextField::htmlText() const {
  if (!settings_.html) return text_;
  const avm1::TextFormatValues& f = format_;
  std::string blockAttributes;
  const auto addBlock = [&](const char* name, const std::optional<double>& value) {
    if (value && *value != 0) blockAttributes += std::string(" ") + name + "=\"" + Number(*value) + "\"";
  };
  addBlock("INDENT", f.indent);
  addBlock("BLOCKINDENT", f.blockIndent);
  addBlock("LEFTMARGIN", f.leftMargin);
  addBlock("RIGHTMARGIN", f.rightMargin);
  addBlock("LEADING", f.leading);
  char color[8];
  std::snprintf(color, sizeof color, "#%06X", static_cast<unsigned>(f.color.value_or(0)) & 0xFFFFFFu);
  std::string align = f.align.value_or("left");
  for (char& c : align) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string html;
  size_t start = 0;
  while (true) {
    const size_t end = text_.find('\r', start);
    const std::string paragraph = text_.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string inner = Escape(paragraph);
    if (f.underline.value_or(false)) inner = "<U>" + inner + "</U>";
    if (f.italic.value_or(false)) inner = "<I>" + inner + "</I>";
    if (f.bold.value_or(false)) inner = "<B>" + inner + "</B>";
    std::string line = "<P ALIGN=\"" + align + "\"><FONT FACE=\"" + Escape(f.font.value_or("")) + "\" SIZE=\"" +
                       Number(f.size.value_or(12)) + "\" COLOR=\"" + color + "\" LETTERSPACING=\"" +
                       Number(f.letterSpacing.value_or(0)) + "\" KERNING=\"" + (f.kerning.value_or(false) ? "1" : "0") +
                       "\">" + inner + "</FONT></P>";
    if (!blockAttributes.empty()) line = "<TEXTFORMAT" + blockAttributes + ">" + line + "</TEXTFORMAT>";
    html += line;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return html;
}

void TextField::setHtmlText(const std::string& html) {
  if (!settings_.html) {
    setText(html);
    return;
  }
  avm1::TextFormatValues format = newFormat_;
  text_ = PlainFromHtml(html, format);
  format_ = format;
  changed();
}

void TextField::replaceRange(int begin, int end, const std::string& with) {
  // Counted in characters: find the bytes where they start.
  const size_t from = avm1::ByteOffsetOfChar(text_, static_cast<size_t>(std::max(begin, 0)), true);
  const size_t to = std::max(from, avm1::ByteOffsetOfChar(text_, static_cast<size_t>(std::max(end, 0)), true));
  text_.replace(from, to - from, with);
  changed();
}

void TextField::setSettings(const avm1::TextFieldSettings& settings) {
  settings_ = settings;
  changed();
}

void TextField::setFormat(const avm1::TextFormatValues& format) {
  format_ = format;
  changed();
}

void TextField::setNewFormat(const avm1::TextFormatValues& format) { newFormat_ = format; }

}  // namespace movie
