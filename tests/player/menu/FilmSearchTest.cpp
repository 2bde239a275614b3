// Searching a folder tree for films: what counts as a film, unreadable folders,
// links that lead back up or out of the tree, and cancelling.
#include <gtest/gtest.h>

#include <QStringList>
#include <filesystem>

#include "player/menu/FilmSearch.h"
#include "player/menu/ProjectorFilm.h"
#include "tests/player/menu/FilmTree.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Unprivileged.h"

namespace {

using player::menu::FoundFilm;
using player::menu::SearchEnd;
using player::menu::SearchForFilms;
using player::menu::SearchObserver;

struct SearchRecord {
  QStringList films;  // paths relative to the searched folder, sorted
  QList<FoundFilm> found;
  QList<int> folderCounts;
  SearchEnd end = SearchEnd::Finished;
};

// Runs one search, with an optional cancel question. Each found path is turned into one relative
// to root by dropping root plus '/'.
SearchRecord Search(const std::string& root, std::function<bool()> cancelled = {}) {
  SearchRecord record;
  SearchObserver observer;
  observer.cancelled = std::move(cancelled);
  observer.folderSearched = [&record](int folders) { record.folderCounts.append(folders); };
  observer.filmFound = [&record](const FoundFilm& film) { record.found.append(film); };
  record.end = SearchForFilms(QString::fromStdString(root), observer);
  const QString prefix = QString::fromStdString(root) + '/';
  for (const FoundFilm& film : record.found) record.films.append(QString(film.path).remove(0, prefix.size()));
  // QStringList sorts by case, so "Loud.SWF" comes before "a.swf".
  record.films.sort();
  return record;
}

TEST(FilmSearch, FindsFilmsAndProjectorsOnceSkippingLockedFoldersAndLinkLoops) {
  testsupport::TempFolder folder;
  const std::string root = menutest::MakeFilmTree(folder);
  SearchRecord record;
  {
    testsupport::ScopedUnprivileged nobody;
    // The search runs inside the unprivileged scope so that "locked" cannot be entered and
    // hidden.swf stays out of the result.
    record = Search(root);
  }
  EXPECT_EQ(record.end, SearchEnd::Finished);
  // far.swf is reported under the link's name, and nothing reached through sub/up or self appears
  // twice.
  EXPECT_EQ(record.films, (QStringList{"Loud.SWF", "a.swf", "elsewhere/far.swf", "player.exe", "sub/deep/c.swf"}));
  // folderSearched receives a running count, one per finished folder, so the four readable folders
  // give 1 to 4.
  EXPECT_EQ(record.folderCounts, (QList<int>{1, 2, 3, 4}));

  for (const FoundFilm& film : record.found) {
    // Each entry's path must join its folder and name, and its size must match the file on disk.
    EXPECT_EQ(film.folder + '/' + film.name, film.path);
    EXPECT_EQ(film.size, static_cast<std::int64_t>(std::filesystem::file_size(film.path.toStdString()))) << film.name.toStdString();
  }
}

TEST(FilmSearch, CancellingEndsTheSearchAtOnce) {
  testsupport::TempFolder folder;
  const std::string root = menutest::MakeFilmTree(folder);
  int asked = 0;
  // A question that always answers yes stops the search before any film or finished folder is
  // reported.
  const SearchRecord atOnce = Search(root, [] { return true; });
  EXPECT_EQ(atOnce.end, SearchEnd::Cancelled);
  EXPECT_TRUE(atOnce.found.isEmpty());
  EXPECT_TRUE(atOnce.folderCounts.isEmpty());

  // Cancelled after a few questions: it stops within the first folder.
  const SearchRecord early = Search(root, [&asked] { return ++asked > 3; });
  EXPECT_EQ(early.end, SearchEnd::Cancelled);
  EXPECT_TRUE(early.folderCounts.isEmpty());
  EXPECT_LT(early.found.size(), 3);
}

TEST(FilmSearch, ASearchOfAFileOrAMissingFolderFindsNothing) {
  testsupport::TempFolder folder;
  const std::string file = folder.write("film.swf", "FWS");
  // A plain file given as root ends normally with no films, and a missing path counts no folder.
  EXPECT_EQ(Search(file).end, SearchEnd::Finished);
  EXPECT_TRUE(Search(file).found.isEmpty());
  EXPECT_TRUE(Search(folder.file("missing")).folderCounts.isEmpty());
}

struct ProjectorCase {
  const char* label;
  std::string bytes;
  bool holdsFilm;
};

TEST(ProjectorFilm, TheTrailerMustPointAtAFilmSignatureInsideTheFile) {
  // A compressed-signature film of 4 + 15 = 19 bytes.
  const std::string film = std::string("CWS\x0A", 4) + "compressed body";
  std::string tooLong = menutest::ProjectorBytes(film);
  // The last byte is the high byte of the little-endian length, so 0x7F makes the length far
  // exceed the bytes before the trailer.
  tooLong[tooLong.size() - 1] = '\x7F';  // a length beyond the file's start
  std::string badMark = menutest::ProjectorBytes(film);
  // size - 8 is the first byte of the mark, so the mark no longer matches.
  badMark[badMark.size() - 8] = '\x55';
  // "film only" is the film followed directly by its own trailer, with no program bytes. Three
  // bytes cannot hold the 8-byte trailer.
  const ProjectorCase cases[] = {
      {"projector", menutest::ProjectorBytes(film), true},
      {"film only", film + menutest::ProjectorBytes(film).substr(menutest::ProjectorBytes(film).size() - 8), true},
      {"length too long", tooLong, false},
      {"wrong mark", badMark, false},
      {"no signature", menutest::ProjectorBytes("MZ plain program"), false},
      {"shorter than a trailer", std::string("\x56\x34\x12", 3), false},
      {"empty", "", false},
  };
  testsupport::TempFolder folder;
  for (const ProjectorCase& c : cases) {
    // Every case rewrites the same p.exe, and reading the film and listing the file must agree.
    const QString path = QString::fromStdString(folder.write("p.exe", c.bytes));
    const std::optional<QByteArray> read = player::menu::ReadProjectorFilm(path);
    EXPECT_EQ(read.has_value(), c.holdsFilm) << c.label;
    EXPECT_EQ(player::menu::IsListedFilm(path, "p.exe"), c.holdsFilm) << c.label;
    if (read) {
      // The decoy signature among the program bytes must be passed over: exactly the film comes
      // back.
      EXPECT_EQ(read->toStdString(), film) << c.label;
    }
  }
}

}  // namespace
