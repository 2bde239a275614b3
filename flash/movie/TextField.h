#pragma once
// A text field on the stage: the text it shows now in runs of formats, its
// settings, which scripts read and change (avm1::StageText). It starts from a
// DefineEditText of the film or from createTextField's box, and hands the
// renderer a definition that describes it as it is now.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "flash/avm1/StageText.h"
#include "flash/movie/TextRuns.h"
#include "flash/swf/FontDefinitions.h"

namespace movie {

class TextField final : public avm1::StageText {
 public:
  // `font` is the field's font when the film has it (for its name and
  // style); `generation` counts the changes the stage must redraw.
  // `fonts` are the film's, which formats may name.
  TextField(const swf::EditTextFields& definition, const swf::FontDefinition* font,
            std::vector<const swf::FontDefinition*> fonts, uint64_t& generation, int filmVersion = 8);

  // The field as the renderer draws it; a new definition after each change.
  std::shared_ptr<const swf::EditTextDefinition> shown() const;
  // The box in twips, in the field's own coordinates.
  const swf::Rect& box() const { return box_; }
  void setBoxWidth(double pixels);
  void setBoxHeight(double pixels);

  std::string text() const override { return text_; }
  void setText(const std::string& text) override;
  std::string htmlText() const override;
  void setHtmlText(const std::string& html) override;
  void replaceRange(int begin, int end, const std::string& with) override;
  void replaceRangeInNewFormat(int begin, int end, const std::string& with) override;
  const avm1::TextFieldSettings& settings() const override { return settings_; }
  void setSettings(const avm1::TextFieldSettings& settings) override;
  avm1::TextFormatValues formatOf(int begin, int end) const override;
  void applyFormat(int begin, int end, const avm1::TextFormatValues& changes) override;
  const TextRuns& runs() const { return runs_; }
  const avm1::TextFormatValues& newFormat() const override { return newFormat_; }
  void setNewFormat(const avm1::TextFormatValues& format) override;
  const Lines& lines() const override;
  double boxWidth() const override { return (box_.xMax - box_.xMin) / 20.0; }
  double boxHeight() const override { return (box_.yMax - box_.yMin) / 20.0; }

  // For a field bound to a variable: whether it was bound yet, and the
  // variable's value it last showed.
  bool boundOnce = false;
  std::string lastBoundValue;

 private:
  void changed();
  // The format the field is drawn and measured in: its first run's.
  const avm1::TextFormatValues& leadFormat() const;
  void fitBoxToText();
  // The film's font the format names, for a field with embedded fonts.
  const swf::FontDefinition* embeddedFont() const;
  // The embedded font a run is measured and drawn with: the one its format
  // names, else the field's own; none for device text.
  const swf::FontDefinition* measuredFont(const avm1::TextFormatValues& format) const;

  swf::EditTextFields original_;  // the film's definition, its text left out
  swf::Rect box_;
  TextRuns runs_;     // HTML paragraphs end with "\r"
  std::string text_;  // the runs' text, kept for reading
  avm1::TextFieldSettings settings_;
  avm1::TextFormatValues newFormat_;
  avm1::TextFormatValues setNewFormat_;  // as set, before tags left open changed it
  uint64_t& generation_;
  mutable std::shared_ptr<const swf::EditTextDefinition> shown_;  // made again after a change
  const swf::FontDefinition* font_;
  int filmVersion_;
  std::vector<const swf::FontDefinition*> fonts_;
  mutable std::optional<Lines> lines_;  // measured again after a change
};

}  // namespace movie
