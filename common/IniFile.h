#pragma once
// INI files as the Windows profile functions read and write them.
//
// Reading: section and key names match without regard to case; blanks around
// names and values (and around the names asked for) are removed; a value in
// matching quotes ('' or "") loses them; lines starting with ";" are comments
// ("#" is an ordinary character of a key); of duplicate sections or keys the
// first one counts. Lines may end in CR LF, LF or CR; the last line needs no line
// end. Text is taken byte for byte (no code page conversion).
//
// Writing: the section and key asked for are trimmed and matched as in a read;
// a key's line is replaced in place (a last line without a line end gets one)
// and every other line, its order and its comments are kept; a missing key is added after the last entry of its
// section, a missing section at the end of the file; a missing file is created.
// The file keeps the line ends it has (those of its first line); a new file gets
// LF. The new content goes to a temporary file in the same folder that is then
// renamed over the old one, so a failed write leaves the old file as it was.
#include <string>

namespace common {

enum class IniWriteResult { Written, Failed };

// Reads a value; the default comes back for a missing or unreadable file,
// section or key. Trailing spaces of the default are removed (a tab stays).
std::string ReadIniValue(const std::string& section, const std::string& key, const std::string& defaultValue,
                         const std::string& iniFile);

// Writes a value and says whether it reached the disk.
IniWriteResult WriteIniValue(const std::string& section, const std::string& key, const std::string& value,
                             const std::string& iniFile);

}  // namespace common

// The value of iKey in section iSect of file iniDat, whole; dWert when missing.
std::string GetIniValue(const std::string& iSect, const std::string& iKey, const std::string& dWert,
                        const std::string& iniDat);

// Writes iValue as the value of iKey in section iSect of file iniDat. The result
// is always the empty text; callers that must know whether the write succeeded
// use common::WriteIniValue.
std::string SetIniValue(const std::string& iSect, const std::string& iKey, const std::string& iValue,
                        const std::string& iniDat);
