#pragma once
// Extracting the film of a projector into a film file of its own, beside it:
// "intro.exe" gives "intro.swf" in the same folder.
//
// The new file holds exactly the film (see FilmLocator.h for how its place is
// found). It is written to a temporary file in that folder and renamed over the
// target only once the film was found and written whole, so an older file of
// that name is either replaced completely or left as it was, and no file is
// made when the input holds no film.
#include <QString>

#include "platform/Desktop.h"
#include "player/tools/FilmLocator.h"

namespace player::tools {

enum class ExtractionOutcome {
  Extracted,
  NoFileSelected,   // the file name is empty; nothing is opened
  NoFilm,           // the input holds no film; nothing is written
  InputUnreadable,  // the input could not be opened or read
  OutputUnwritable  // the film could not be written; an older output file is unchanged
};

struct ExtractionReport {
  ExtractionOutcome outcome = ExtractionOutcome::NoFileSelected;
  QString outputPath;  // where the film goes (set once a file name was given)
  FilmPlace film;      // where it was found (Extracted and OutputUnwritable)
  QString reason;      // the system's words for a failure to read or write
};

// The film file's name for a projector's name: a last ".exe" in any letter
// case is replaced by ".swf" (".exe" alone gives ".swf"); any other name gets
// ".swf" added, so the input is never the output.
QString ExtractedFilmName(const QString& fileName);

// Extracts the film of `folder`/`fileName`.
ExtractionReport ExtractEmbeddedFilm(const QString& folder, const QString& fileName);

// What the extractor says about a report: the text and its icon. The film's
// file is named without its folder.
struct ExtractionMessage {
  QString text;
  platform::MessageIcon icon = platform::MessageIcon::None;
};
ExtractionMessage DescribeExtraction(const ExtractionReport& report, const QString& fileName);

}  // namespace player::tools
