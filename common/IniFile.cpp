#include "common/IniFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <optional>
#include <string_view>

#include "common/FileExist.h"
#include "common/Paths.h"

namespace common {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimView(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// One line of the file, without its line end.
struct Line {
  std::string_view text;
  size_t begin = 0;  // offset of the line in the file
  size_t end = 0;    // offset just past the line end
};

size_t FindLineEnd(std::string_view content, size_t from) {
  while (from < content.size() && content[from] != '\n' && content[from] != '\r') ++from;
  return from;
}

// The line that starts at `pos`.
Line LineAt(std::string_view content, size_t pos) {
  const size_t stop = FindLineEnd(content, pos);
  size_t next = stop;
  if (next < content.size()) next += (content[next] == '\r' && next + 1 < content.size() && content[next + 1] == '\n') ? 2 : 1;
  return {content.substr(pos, stop - pos), pos, next};
}

// Only ";" starts a comment; "#" is an ordinary character of a key.
bool IsComment(std::string_view trimmed) { return !trimmed.empty() && trimmed[0] == ';'; }

// The section name of a header line, or nullopt when the line is no header.
std::optional<std::string_view> SectionName(std::string_view trimmed) {
  if (trimmed.empty() || trimmed[0] != '[') return std::nullopt;
  trimmed.remove_prefix(1);
  const size_t close = trimmed.find(']');
  return TrimView(trimmed.substr(0, close));
}

struct Entry {
  std::string_view key;
  std::string_view value;
};

std::optional<Entry> KeyEntry(std::string_view trimmed) {
  if (IsComment(trimmed)) return std::nullopt;
  const size_t equals = trimmed.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return Entry{TrimView(trimmed.substr(0, equals)), TrimView(trimmed.substr(equals + 1))};
}

std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

// Where a key stands in a file, for reading and for writing.
struct Location {
  std::optional<Line> sectionHeader;
  std::optional<Line> keyLine;
  Line lastEntry;  // the section's last key line, or its header
};

Location Find(std::string_view content, std::string_view section, std::string_view key) {
  Location found;
  bool inSection = false;
  for (size_t pos = 0; pos < content.size();) {
    const Line line = LineAt(content, pos);
    pos = line.end;
    const std::string_view trimmed = TrimView(line.text);
    if (auto name = SectionName(trimmed)) {
      if (inSection) break;  // the first matching section ends here
      inSection = EqualIgnoringCase(*name, section);
      if (inSection) found.sectionHeader = found.lastEntry = line;
      continue;
    }
    if (!inSection) continue;
    if (auto entry = KeyEntry(trimmed)) {
      found.lastEntry = line;
      if (EqualIgnoringCase(entry->key, key)) {
        found.keyLine = line;
        break;
      }
    }
  }
  return found;
}

// The whole content of a regular file, or nullopt when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> content;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    content.emplace();
    content->reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) content.reset();
      if (got <= 0) break;
      content->append(buffer, static_cast<size_t>(got));
    }
  }
  ::close(fd);
  return content;
}

// The existing file that `iniFile` names, found as FileExist finds it, or the
// trimmed name when there is none yet.
std::string IniPath(const std::string& iniFile) { return ResolveUserPath(iniFile); }

std::string LineEndOf(std::string_view content) {
  const size_t stop = FindLineEnd(content, 0);
  if (stop == content.size()) return "\n";
  if (content[stop] == '\n') return "\n";
  return (stop + 1 < content.size() && content[stop + 1] == '\n') ? "\r\n" : "\r";
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Replaces `path` with `content` through a temporary file in the same folder.
bool ReplaceFile(const std::string& path, const std::string& content) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  std::string temp = JoinPath(folder, ".ini-XXXXXX");
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;

  struct stat old {};
  mode_t mode = 0;
  if (::stat(path.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  const bool ok = WriteAll(fd, content) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  if (::close(fd) != 0 || !ok || ::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace

std::string ReadIniValue(const std::string& section, const std::string& key, const std::string& defaultValue,
                         const std::string& iniFile) {
  // Only blanks leave the end of a default; a tab stays.
  std::string fallback = defaultValue;
  while (!fallback.empty() && fallback.back() == ' ') fallback.pop_back();

  const std::optional<std::string> content = ReadWholeFile(IniPath(iniFile));
  if (!content) return fallback;
  const Location at = Find(*content, TrimView(section), TrimView(key));
  if (!at.keyLine) return fallback;
  return std::string(Unquote(KeyEntry(TrimView(at.keyLine->text))->value));
}

IniWriteResult WriteIniValue(const std::string& sectionArgument, const std::string& keyArgument,
                             const std::string& value, const std::string& iniFile) {
  // Names are trimmed and matched as a read matches them.
  const std::string section(TrimView(sectionArgument));
  const std::string key(TrimView(keyArgument));
  if (section.empty() || key.empty()) return IniWriteResult::Failed;
  const std::string path = IniPath(iniFile);

  std::string content;
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    // Never replace a file that could not be read whole: its lines would be lost.
    std::optional<std::string> existing = ReadWholeFile(path);
    if (!existing) return IniWriteResult::Failed;
    content = std::move(*existing);
  }

  const std::string eol = LineEndOf(content);
  const Location at = Find(content, section, key);
  const std::string entry = key + "=" + value;

  std::string updated;
  if (at.keyLine) {
    const Line& line = *at.keyLine;
    const std::string_view keyText = KeyEntry(TrimView(line.text))->key;
    // A last line without a line end gets the file's, as every written line does.
    const bool hasEnd = line.end > line.begin + line.text.size();
    updated = content.substr(0, line.begin) + std::string(keyText) + "=" + value + (hasEnd ? "" : eol) +
              content.substr(line.begin + line.text.size());
  } else if (at.sectionHeader) {
    const Line& last = at.lastEntry;
    const bool lastHasEnd = last.end > last.begin + last.text.size();
    updated = content.substr(0, last.end) + (lastHasEnd ? "" : eol) + entry + eol + content.substr(last.end);
  } else {
    updated = content;
    if (!updated.empty() && updated.back() != '\n' && updated.back() != '\r') updated += eol;
    updated += "[" + section + "]" + eol + entry + eol;
  }
  return ReplaceFile(path, updated) ? IniWriteResult::Written : IniWriteResult::Failed;
}

}  // namespace common

std::string GetIniValue(const std::string& iSect, const std::string& iKey, const std::string& dWert,
                        const std::string& iniDat) {
  return common::ReadIniValue(iSect, iKey, dWert, iniDat);
}

std::string SetIniValue(const std::string& iSect, const std::string& iKey, const std::string& iValue,
                        const std::string& iniDat) {
  common::WriteIniValue(iSect, iKey, iValue, iniDat);
  return {};
}
