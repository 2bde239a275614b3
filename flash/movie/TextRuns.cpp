/*
 * Holds a text field's text as a list of runs, each a non-empty UTF-8 string with one format, and
 * edits it by character index. Edits first call splitAt so that a run begins at each end of the
 * range, then change or erase whole runs, then merge to drop empty runs and join equal neighbours.
 * Lengths and split points count characters through avm1::CharLength and ByteOffsetOfChar, never
 * bytes.
 */
#include "flash/movie/TextRuns.h"

#include <algorithm>

#include "flash/avm1/StringText.h"

namespace movie {

namespace {

size_t Chars(const std::string& text) { return avm1::CharLength(text, true); }

}  // namespace

std::string TextRuns::text() const {
  std::string text;
  for (const TextRun& run : runs_) text += run.text;
  return text;
}

size_t TextRuns::length() const {
  size_t length = 0;
  for (const TextRun& run : runs_) length += Chars(run.text);
  return length;
}

void TextRuns::assign(const std::string& text, const TextFormatValues& format) {
  runs_.clear();
  append(text, format);
}

void TextRuns::append(const std::string& text, const TextFormatValues& format) {
  // Skipping empty text keeps the rule that no run is empty.
  if (text.empty()) return;
  if (!runs_.empty() && runs_.back().format == format) {
    runs_.back().text += text;
  } else {
    runs_.push_back({text, format});
  }
}

TextFormatValues TextRuns::formatOf(size_t begin, size_t end) const {
  end = std::min(end, length());
  // An empty or reversed range, or one past the end, reads as a format with nothing set.
  if (begin >= end) return {};
  std::optional<TextFormatValues> merged;
  size_t at = 0;
  for (const TextRun& run : runs_) {
    const size_t next = at + Chars(run.text);
    // Overlap test: runs "ab" (A) and "cd" (B) with range 1..3 merge A, then CommonFormat(A, B);
    // since 4 >= 3, the loop stops there.
    if (next > begin && at < end) merged = merged ? CommonFormat(*merged, run.format) : run.format;
    if (next >= end) break;
    at = next;
  }
  return merged.value_or(TextFormatValues{});
}

size_t TextRuns::splitAt(size_t at) {
  size_t start = 0;
  for (size_t i = 0; i < runs_.size(); ++i) {
    const size_t chars = Chars(runs_[i].text);
    // A run already starting at `at` is returned without a split: with runs "abc" and "de",
    // splitAt(3) gives 1.
    if (at == start) return i;
    if (at < start + chars) {
      // Example: splitAt(4) in "abc","de" reaches run 1 with offset 1, splits it into "d" and "e",
      // and returns 2.
      const size_t byte = avm1::ByteOffsetOfChar(runs_[i].text, at - start, true);
      TextRun tail{runs_[i].text.substr(byte), runs_[i].format};
      runs_[i].text.resize(byte);
      runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(tail));
      return i + 1;
    }
    start += chars;
  }
  // An index at or past the total length gives runs_.size(), so callers can use it as an end
  // position.
  return runs_.size();
}

void TextRuns::merge() {
  std::vector<TextRun> merged;
  merged.reserve(runs_.size());
  for (TextRun& run : runs_) {
    if (run.text.empty()) continue;
    if (!merged.empty() && merged.back().format == run.format) {
      merged.back().text += run.text;
    } else {
      merged.push_back(std::move(run));
    }
  }
  runs_ = std::move(merged);
}

void TextRuns::applyFormat(size_t begin, size_t end, const TextFormatValues& changes) {
  end = std::min(end, length());
  if (begin >= end) return;
  // end > begin here, so the second split inserts only after index `first`, which stays valid.
  const size_t first = splitAt(begin);
  const size_t last = splitAt(end);
  for (size_t i = first; i < last; ++i) runs_[i].format = WithChanges(runs_[i].format, changes);
  merge();
}

void TextRuns::replace(size_t begin, size_t end, const std::string& with, const TextFormatValues& format) {
  const size_t total = length();
  begin = std::min(begin, total);
  // A reversed range becomes empty, so with is inserted at begin and nothing is removed.
  end = std::clamp(end, begin, total);
  const size_t first = splitAt(begin);
  const size_t last = splitAt(end);
  runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(first), runs_.begin() + static_cast<std::ptrdiff_t>(last));
  if (!with.empty()) runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(first), TextRun{with, format});
  // Joins the new run with a neighbour of the same format and drops any run the splits left empty.
  merge();
}

}  // namespace movie
