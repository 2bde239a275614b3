#pragma once
// A text field's text as runs of characters that share one format. Scripts
// read the format of any range (a property that differs inside it reads as
// unset) and change the format of a range; replacing text gives the new
// characters a format of their own. Paragraph properties are kept per
// character too. Indexes count characters as the strings of scripts do.
#include <cstddef>
#include <string>
#include <vector>

#include "flash/avm1/StageText.h"

namespace movie {

using avm1::TextFormatValues;
using avm1::WithChanges;

struct TextRun {
  std::string text;  // UTF-8, never empty
  TextFormatValues format;
  bool operator==(const TextRun&) const = default;
};

class TextRuns {
 public:
  const std::vector<TextRun>& runs() const { return runs_; }
  std::string text() const;
  size_t length() const;  // in characters

  // The whole text anew, in one format (no text: no runs).
  void assign(const std::string& text, const TextFormatValues& format);
  // Adds text at the end in its own format; joins the last run when equal.
  void append(const std::string& text, const TextFormatValues& format);

  // The format of the characters from `begin` up to `end` (brought into
  // range); no characters read as a format with nothing set.
  TextFormatValues formatOf(size_t begin, size_t end) const;
  // Sets the properties `changes` sets on the characters from `begin` up
  // to `end`, paragraph properties too (the layout reads those from a
  // paragraph's first character).
  void applyFormat(size_t begin, size_t end, const TextFormatValues& changes);
  // Replaces the characters from `begin` up to `end` (brought into range)
  // with `with` in `format`.
  void replace(size_t begin, size_t end, const std::string& with, const TextFormatValues& format);

 private:
  // Splits the run holding character `at` so that a run starts there; the
  // index of that run (runs_.size() at the end).
  size_t splitAt(size_t at);
  // Joins neighbours of equal format.
  void merge();

  std::vector<TextRun> runs_;
};

}  // namespace movie
