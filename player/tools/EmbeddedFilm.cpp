/*
 * Extracts a projector's film. It derives the output name, opens the input unbuffered and asks
 * LocateEmbeddedFilm for the film's offset and length. It then copies that range in chunks through
 * a QSaveFile, which is committed only when the whole range was written. Each failing step records
 * its outcome and reason in the report and returns, and DescribeExtraction turns the report into
 * message text and an icon.
 */
#include "player/tools/EmbeddedFilm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <vector>

namespace player::tools {
namespace {

constexpr qint64 kCopyChunk = qint64{1} << 20;
const QString kProjectorSuffix = QStringLiteral(".exe");
const QString kFilmSuffix = QStringLiteral(".swf");

// Copies the film's bytes from `input` into `output`: Extracted, or which side
// failed, with the system's words in `reason`.
ExtractionOutcome CopyFilm(QFile& input, const FilmPlace& film, QSaveFile& output, QString& reason) {
  if (!input.seek(film.offset)) {
    reason = input.errorString();
    return ExtractionOutcome::InputUnreadable;
  }
  // The buffer is at most one chunk: a 300,000-byte film gets a 300,000-byte buffer and a single
  // read.
  std::vector<char> chunk(static_cast<size_t>(std::min(kCopyChunk, film.length)));
  qint64 left = film.length;
  while (left > 0) {
    // A 2.5 MiB film is read as 1 MiB, 1 MiB and then 0.5 MiB.
    const qint64 got = input.read(chunk.data(), std::min(left, static_cast<qint64>(chunk.size())));
    // A read of 0 bytes means the input ended before the range did.
    if (got <= 0) {
      reason = got < 0 ? input.errorString() : QStringLiteral("the file ended early");
      return ExtractionOutcome::InputUnreadable;
    }
    // A short write counts as failure, just like an error.
    if (output.write(chunk.data(), got) != got) {
      reason = output.errorString();
      return ExtractionOutcome::OutputUnwritable;
    }
    left -= got;
  }
  return ExtractionOutcome::Extracted;
}

}  // namespace

QString ExtractedFilmName(const QString& fileName) {
  if (fileName.endsWith(kProjectorSuffix, Qt::CaseInsensitive)) {
    // Only the suffix is replaced; the rest keeps its letter case, so "Intro.EXE" gives
    // "Intro.swf".
    return fileName.left(fileName.size() - kProjectorSuffix.size()) + kFilmSuffix;
  }
  return fileName + kFilmSuffix;
}

ExtractionReport ExtractEmbeddedFilm(const QString& folder, const QString& fileName) {
  ExtractionReport report;
  // An empty name leaves the default NoFileSelected and an empty outputPath.
  if (fileName.isEmpty()) return report;
  const QDir place(folder);
  // Set before anything is opened, so every later failure can name the output file.
  report.outputPath = place.filePath(ExtractedFilmName(fileName));

  QFile input(place.filePath(fileName));
  if (QFileInfo(input).isDir()) {
    report.outcome = ExtractionOutcome::InputUnreadable;
    report.reason = QStringLiteral("it is a folder");
    return report;
  }
  // Unbuffered: the reads are large and often far apart.
  if (!input.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
    report.outcome = ExtractionOutcome::InputUnreadable;
    report.reason = input.errorString();
    return report;
  }
  const FilmSearch search = LocateEmbeddedFilm(input);
  // A read error is checked before the film, since a failed search says nothing about whether a
  // film is there.
  if (!search.readError.isEmpty()) {
    report.outcome = ExtractionOutcome::InputUnreadable;
    report.reason = search.readError;
    return report;
  }
  if (!search.film) {
    report.outcome = ExtractionOutcome::NoFilm;
    return report;
  }
  report.film = *search.film;

  QSaveFile output(report.outputPath);
  if (!output.open(QIODevice::WriteOnly)) {
    report.outcome = ExtractionOutcome::OutputUnwritable;
    report.reason = output.errorString();
    return report;
  }
  report.outcome = CopyFilm(input, report.film, output, report.reason);
  if (report.outcome != ExtractionOutcome::Extracted) {
    // Discards the temporary file, so an existing file of the output name is left as it was.
    output.cancelWriting();
    return report;
  }
  // A failed rename also counts as OutputUnwritable; report.film stays set.
  if (!output.commit()) {
    report.outcome = ExtractionOutcome::OutputUnwritable;
    report.reason = output.errorString();
  }
  return report;
}

ExtractionMessage DescribeExtraction(const ExtractionReport& report, const QString& fileName) {
  const QString filmName = QFileInfo(report.outputPath).fileName();
  switch (report.outcome) {
    case ExtractionOutcome::Extracted:
      return {QStringLiteral("Flashmovie has been extracted to ") + filmName, platform::MessageIcon::None};
    case ExtractionOutcome::NoFileSelected:
      return {QStringLiteral("No file has been selected."), platform::MessageIcon::None};
    case ExtractionOutcome::NoFilm:
      return {QStringLiteral("EXE file doesn't include a flash film"), platform::MessageIcon::None};
    case ExtractionOutcome::InputUnreadable:
      // Names the input as the caller passed it, not the output path.
      return {QStringLiteral("The file %1 could not be read: %2").arg(fileName, report.reason),
              platform::MessageIcon::Exclamation};
    case ExtractionOutcome::OutputUnwritable:
      return {QStringLiteral("The film could not be written to %1: %2").arg(filmName, report.reason),
              platform::MessageIcon::Exclamation};
  }
  // Reached only for a value outside the enum: empty text and no icon.
  return {};
}

}  // namespace player::tools
