// Extracting a film from a projector: where the film is found, what the new
// file holds, and what happens to the files around it when something fails.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <functional>
#include <string>

#include "flash/swf/writer/SwfWriter.h"
#include "player/tools/EmbeddedFilm.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Unprivileged.h"

namespace {

using player::tools::ExtractEmbeddedFilm;
using player::tools::ExtractionOutcome;
using player::tools::ExtractionReport;
using player::tools::FilmPacking;

// Cases place the film at kPartBlock minus 1 or 2, so its three-byte signature straddles a
// 64000-byte boundary.
constexpr size_t kPartBlock = 64000;    // the block size of older extractors
// 1 << 20 is 1,048,576 bytes. Program(3 * kScanChunk + 123) puts the film 123 bytes into the
// fourth chunk.
constexpr size_t kScanChunk = 1 << 20;  // our own read size

// Builds a version 8 film at 12 frames a second with the given number of shown frames, packed as
// asked, and returns its bytes.
std::string Film(swf::writer::FilmCompression compression, int frames = 5) {
  swf::writer::SwfWriter film;
  film.compression(compression).version(8).frameRate(12);
  for (int i = 0; i < frames; ++i) film.showFrame();
  return film.text();
}

// Built once and shared, so the input a case assembles and the file it expects hold the very same
// bytes.
const std::string kPlainFilm = Film(swf::writer::FilmCompression::None);
const std::string kZlibFilm = Film(swf::writer::FilmCompression::Zlib, 40);
const std::string kLzmaFilm = Film(swf::writer::FilmCompression::Lzma, 40);

// Program bytes that hold no "W", so no signature either.
std::string Program(size_t size) {
  std::string bytes(size, '\0');
  // Cycles through the first 16 bytes of the literal; for a size of 20, bytes 16 to 19 repeat
  // bytes 0 to 3. Any signature the extractor finds therefore comes from the pieces a case adds.
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>("MZ\x90program code\x01\xff"[i % 16]);
  return bytes;
}

std::string LittleEndian32(uint32_t value) {
  std::string bytes(4, '\0');
  // Lowest byte first: 0x12345678 gives the bytes 78 56 34 12.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(value >> (8 * i));
  return bytes;
}

std::string Trailer(size_t filmLength) {
  // Eight bytes at the very end: a fixed marker, then the film length. The film is expected to end
  // where the trailer starts. For Program(300) + film + Program(77) + trailer, that start lands 77
  // bytes into the film, on no header, so the trailer is rejected.
  return LittleEndian32(0xFA123456u) + LittleEndian32(static_cast<uint32_t>(filmLength));
}

// A header that spells a signature but is no film's.
std::string Decoy(const char* signature, int version, uint32_t declaredLength) {
  // Twelve bytes in all: three signature bytes, a version byte, a declared length, then four
  // filler bytes. The declared length is not backed by what follows.
  return std::string(signature, 3) + static_cast<char>(version) + LittleEndian32(declaredLength) + "tail";
}

struct ExtractionCase {
  const char* name;
  // A function, so the bytes, megabytes for some cases, are built only when the case runs.
  std::function<std::string()> input;  // the projector's bytes
  std::string film;                    // what the new file must hold
  FilmPacking packing;
};
// Lets gtest print a failing case by its name instead of dumping its bytes.
void PrintTo(const ExtractionCase& extraction, std::ostream* out) { *out << extraction.name; }

// Data after the film with no trailer, so the extractor has to stop at the length the film's own
// header declares.
std::string Tail() { return std::string("projector data after the film") + std::string(5000, '\x07'); }

// clang-format off
const ExtractionCase kCases[] = {
    {"FilmAtByteZero", [] { return kPlainFilm; }, kPlainFilm, FilmPacking::None},
    {"FilmAtByteZeroWithProjectorTail", [] { return kPlainFilm + Tail(); }, kPlainFilm, FilmPacking::None},
    {"FilmInABigFileWithTrailer", [] { return Program(3 * kScanChunk + 123) + kPlainFilm + Trailer(kPlainFilm.size()); },
     kPlainFilm, FilmPacking::None},
    // Headers inside the program that would pass the plausibility test: the
    // trailer still points at the film.
    {"PlausibleDecoysBeforeTheFilmWithTrailer",
     [] {
       // Both decoys have an upper-case signature and a usable version. The 70000 program bytes
       // push the film past the first 64000-byte block, so a scan would stop at a decoy long
       // before reaching it.
       return Program(1000) + Decoy("FWS", 6, 40) + Program(40) + Decoy("CWS", 7, 100) + Program(70000) + kPlainFilm +
              Trailer(kPlainFilm.size());
     },
     kPlainFilm, FilmPacking::None},
    // Without a trailer, the first plausible header counts, and signatures in
    // other letter cases, impossible versions and lengths that do not fit are passed over.
    {"ImplausibleDecoysBeforeTheFilm",
     [] {
       // Each decoy fails at least one check the extractor makes: letter case, version, or a
       // declared length too small or too large. The real film after them is the first header that
       // passes.
       return Program(500) + Decoy("fws", 6, 40) + Decoy("FwS", 6, 40) + Decoy("FWS", 0, 40) + Decoy("FWS", 99, 40) +
              Decoy("FWS", 6, 5) + Decoy("FWS", 6, 0x7FFFFFFF) + Decoy("CWS", 6, 5000) + Decoy("ZWS", 13, 5000) +
              Program(500) + kPlainFilm + Tail();
     },
     kPlainFilm, FilmPacking::None},
    {"ZlibFilmWithoutTrailer", [] { return Program(200000) + kZlibFilm + Tail(); }, kZlibFilm, FilmPacking::Zlib},
    {"ZlibFilmWithTrailer", [] { return Program(200000) + kZlibFilm + Trailer(kZlibFilm.size()); }, kZlibFilm,
     FilmPacking::Zlib},
    {"LzmaFilmWithoutTrailer", [] { return Program(200000) + kLzmaFilm + Tail(); }, kLzmaFilm, FilmPacking::Lzma},
    // A trailer that points at no film header is not trusted; the scan finds the film.
    {"TrailerPointingAtNoFilm", [] { return Program(300) + kPlainFilm + Program(77) + Trailer(kPlainFilm.size()); },
     kPlainFilm, FilmPacking::None},
    // Signatures split between two reads, of the old block size and of ours.
    {"SignatureSplitAfterOneByteOfABlock", [] { return Program(kPartBlock - 1) + kPlainFilm + Tail(); }, kPlainFilm,
     FilmPacking::None},
    {"SignatureSplitAfterTwoBytesOfABlock", [] { return Program(kPartBlock - 2) + kPlainFilm + Tail(); }, kPlainFilm,
     FilmPacking::None},
    {"SignatureSplitAcrossAScanChunk", [] { return Program(kScanChunk - 1) + kPlainFilm + Tail(); }, kPlainFilm,
     FilmPacking::None},
    {"SignatureSplitTwoBytesIntoAScanChunk", [] { return Program(kScanChunk - 2) + kPlainFilm + Tail(); }, kPlainFilm,
     FilmPacking::None},
    {"ZlibHeaderSplitAcrossAScanChunk", [] { return Program(kScanChunk - 5) + kZlibFilm + Tail(); }, kZlibFilm,
     FilmPacking::Zlib},
};  // clang-format on

class ExtractionCases : public testing::TestWithParam<ExtractionCase> {
 protected:
  testsupport::TempFolder folder;
};

TEST_P(ExtractionCases, WritesExactlyTheFilm) {
  // The input is built once and reused, both for writing and for the offset and unchanged-input
  // checks.
  const std::string input = GetParam().input();
  folder.write("intro.exe", input);
  const ExtractionReport report =
      ExtractEmbeddedFilm(QString::fromStdString(folder.path()), QStringLiteral("intro.exe"));
  ASSERT_EQ(report.outcome, ExtractionOutcome::Extracted) << report.reason.toStdString();
  EXPECT_EQ(report.outputPath.toStdString(), folder.file("intro.swf"));
  EXPECT_EQ(report.film.packing, GetParam().packing);
  // input.find gives the first occurrence of the film's bytes. That is the film's own position
  // because the program bytes and decoys never contain it.
  EXPECT_EQ(report.film.offset, static_cast<qint64>(input.find(GetParam().film)));
  // Compared with == inside EXPECT_TRUE, so a mismatch is reported by the message rather than by
  // printing both byte strings.
  EXPECT_TRUE(folder.read("intro.swf") == GetParam().film) << "the new file is not exactly the film";
  EXPECT_EQ(folder.read("intro.exe"), input);
  // Nothing but the input and the film is left in the folder (no temporary file).
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()),
            2);
}

INSTANTIATE_TEST_SUITE_P(Projectors, ExtractionCases, testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

// A final ".exe" in any letter case becomes a lower-case ".swf", and only the last one is
// replaced. A name without it gets ".swf" appended, even one that already ends in ".swf".
TEST(ExtractedFilmName, ReplacesTheProjectorEnding) {
  const struct {
    const char* input;
    const char* output;
  } names[] = {
      {"intro.exe", "intro.swf"}, {"INTRO.EXE", "INTRO.swf"},     {".exe", ".swf"},
      {"a.exe.exe", "a.exe.swf"}, {"projector", "projector.swf"}, {"film.swf", "film.swf.swf"},
  };
  for (const auto& name : names) {
    EXPECT_EQ(player::tools::ExtractedFilmName(QString::fromLatin1(name.input)), QString::fromLatin1(name.output))
        << name.input;
  }
}

class ExtractionTest : public testing::Test {
 protected:
  ExtractionReport Extract(const char* name) {
    // The folder and the bare file name are passed separately, as a file picker would give them.
    return ExtractEmbeddedFilm(QString::fromStdString(folder.path()), QString::fromLatin1(name));
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(folder.file(name)); }

  testsupport::TempFolder folder;
};

// An empty file is a valid input that simply holds no film, not an unreadable one, and it leaves
// no output behind.
TEST_F(ExtractionTest, EmptyInputLeavesNoFile) {
  folder.write("empty.exe", "");
  const ExtractionReport report = Extract("empty.exe");
  EXPECT_EQ(report.outcome, ExtractionOutcome::NoFilm);
  EXPECT_FALSE(Exists("empty.swf"));
  EXPECT_EQ(player::tools::DescribeExtraction(report, "empty.exe").text,
            QStringLiteral("EXE file doesn't include a flash film"));
}

TEST_F(ExtractionTest, InputWithoutFilmLeavesAnOlderOutputAlone) {
  // The only header declares 90,000,000 bytes in a file of about 100,012, so it is rejected. The
  // existing tool.swf must keep its content.
  folder.write("tool.exe", Program(100000) + Decoy("FWS", 8, 90000000));
  folder.write("tool.swf", "older film");
  EXPECT_EQ(Extract("tool.exe").outcome, ExtractionOutcome::NoFilm);
  EXPECT_EQ(folder.read("tool.swf"), "older film");
}

TEST_F(ExtractionTest, LongerOlderOutputIsReplacedWhole) {
  folder.write("intro.exe", Program(1000) + kPlainFilm + Trailer(kPlainFilm.size()));
  // The older output is three times the film's size. The result equaling the film shows it is
  // replaced whole, not overwritten in place with the old tail left.
  folder.write("intro.swf", std::string(kPlainFilm.size() * 3, 'x'));
  EXPECT_EQ(Extract("intro.exe").outcome, ExtractionOutcome::Extracted);
  EXPECT_TRUE(folder.read("intro.swf") == kPlainFilm);
}

TEST_F(ExtractionTest, FileNamedOnlyExeGivesDotSwf) {
  // The film starts at byte zero of a file whose whole name is the ending.
  folder.write(".exe", kPlainFilm);
  const ExtractionReport report = Extract(".exe");
  EXPECT_EQ(report.outcome, ExtractionOutcome::Extracted);
  EXPECT_TRUE(folder.read(".swf") == kPlainFilm);
  EXPECT_EQ(player::tools::DescribeExtraction(report, ".exe").text,
            QStringLiteral("Flashmovie has been extracted to .swf"));
}

TEST_F(ExtractionTest, NoFileSelectedOpensNothing) {
  // An empty name is reported as such before any file is touched, and no output path is set.
  const ExtractionReport report = Extract("");
  EXPECT_EQ(report.outcome, ExtractionOutcome::NoFileSelected);
  EXPECT_TRUE(report.outputPath.isEmpty());
  EXPECT_EQ(player::tools::DescribeExtraction(report, "").text, QStringLiteral("No file has been selected."));
}

TEST_F(ExtractionTest, MissingInputSaysWhichFileAndWhy) {
  // The reason must be filled in and follow the file name after the colon, so the user learns why
  // the read failed.
  const ExtractionReport report = Extract("gone.exe");
  EXPECT_EQ(report.outcome, ExtractionOutcome::InputUnreadable);
  EXPECT_FALSE(Exists("gone.swf"));
  const auto message = player::tools::DescribeExtraction(report, "gone.exe");
  EXPECT_TRUE(message.text.startsWith(QStringLiteral("The file gone.exe could not be read: ")))
      << message.text.toStdString();
  EXPECT_FALSE(report.reason.isEmpty());
  EXPECT_EQ(message.icon, platform::MessageIcon::Exclamation);
}

TEST_F(ExtractionTest, FolderSelectedAsInputIsNotRead) {
  // A folder that carries the projector's name is treated as unreadable input, not as an empty
  // file.
  std::filesystem::create_directory(folder.file("disk.exe"));
  EXPECT_EQ(Extract("disk.exe").outcome, ExtractionOutcome::InputUnreadable);
  EXPECT_FALSE(Exists("disk.swf"));
}

TEST_F(ExtractionTest, UnreadableInputSaysSo) {
  const std::string input = folder.write("locked.exe", kPlainFilm);
  std::filesystem::permissions(input, std::filesystem::perms::none);
  // Privileges are dropped only after the bits are removed, since a privileged user would read the
  // file anyway. Checking for "ermission" accepts both letter cases of its first letter.
  testsupport::ScopedUnprivileged nobody;
  const ExtractionReport report = Extract("locked.exe");
  EXPECT_EQ(report.outcome, ExtractionOutcome::InputUnreadable);
  EXPECT_TRUE(report.reason.contains(QStringLiteral("ermission"))) << report.reason.toStdString();
}

TEST_F(ExtractionTest, WriteProtectedFolderSaysWhyAndKeepsTheOlderFilm) {
  folder.write("intro.exe", Program(1000) + kPlainFilm + Trailer(kPlainFilm.size()));
  folder.write("intro.swf", "older film");
  // Taking the folder's write bits removes the room for any new or temporary file. The old
  // intro.swf must survive and the entry count must stay at two.
  std::filesystem::permissions(
      folder.path(),
      std::filesystem::perms::owner_write | std::filesystem::perms::group_write | std::filesystem::perms::others_write,
      std::filesystem::perm_options::remove);
  ExtractionReport report;
  {
    // The scope ends before the assertions, so privileges return as soon as the extraction is
    // done.
    testsupport::ScopedUnprivileged nobody;
    report = Extract("intro.exe");
  }
  EXPECT_EQ(report.outcome, ExtractionOutcome::OutputUnwritable);
  EXPECT_FALSE(report.reason.isEmpty());
  const auto message = player::tools::DescribeExtraction(report, "intro.exe");
  EXPECT_TRUE(message.text.startsWith(QStringLiteral("The film could not be written to intro.swf: ")))
      << message.text.toStdString();
  EXPECT_EQ(folder.read("intro.swf"), "older film");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()),
            2);
}

// Offsets past 4 GB, in a sparse file that takes no room on the disk. (A scan
// through its gap would spend seconds on the system's zero-filling; the
// benchmark shows the scan's speed.)
class BeyondFourGigabytes : public ExtractionTest {
 protected:
  // 2^32 + 4567 is 4,294,971,863, an offset that only a 64-bit value can carry.
  static constexpr qint64 kStart = (qint64{1} << 32) + 4567;
  void WriteBigProjector() {
    QFile big(QString::fromStdString(folder.file("big.exe")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // Resizing before seeking leaves a hole that takes no disk space; only the film and its
    // trailer are written at kStart.
    ASSERT_TRUE(big.resize(kStart));
    ASSERT_TRUE(big.seek(kStart));
    const std::string tail = kPlainFilm + Trailer(kPlainFilm.size());
    ASSERT_EQ(big.write(tail.data(), static_cast<qint64>(tail.size())), static_cast<qint64>(tail.size()));
  }
};

TEST_F(BeyondFourGigabytes, FilmIsFoundByItsTrailer) {
  WriteBigProjector();
  const ExtractionReport report = Extract("big.exe");
  ASSERT_EQ(report.outcome, ExtractionOutcome::Extracted) << report.reason.toStdString();
  EXPECT_EQ(report.film.offset, kStart);
  // fromTrailer shows the film was located through the trailer and not by scanning the gap.
  EXPECT_TRUE(report.film.fromTrailer);
  EXPECT_TRUE(folder.read("big.swf") == kPlainFilm);
}

}  // namespace
