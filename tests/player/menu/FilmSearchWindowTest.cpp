// The search box and the film search window inside the running player: a path
// that is no folder, a search of a folder tree, cancelling, and playing a film
// from the list.
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>

#include "player/menu/frmFilmSearch.h"
#include "tests/player/menu/FilmTree.h"
#include "tests/player/menu/MenuPlayer.h"
#include "tests/support/Unprivileged.h"
#include "tests/support/WaitUntil.h"

namespace {

using player::menu::frmFilmSearch;

// Reads a whole file as binary. A file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FilmSearchWindowTest : public menutest::MenuPlayerTest {
 protected:
  // Every test starts with the menu open and the search box shown through the spot Image7.
  void SetUp() override {
    ASSERT_NE(StartWithMenu(), nullptr);
    FinishStartUp();
    trigger("mmenuin");
    clickSpot("Image7");
  }
  void searchFor(const QString& path) {
    searchPath()->setText(path);
    // Image13 is the box's search button.
    clickSpot("Image13");
  }
  frmFilmSearch* searchWindow() { return find<frmFilmSearch>(); }
  // searchWindow() is null until a search has been started; these helpers assume it exists.
  QTreeWidget* list() { return control<QTreeWidget>(searchWindow(), "FilmList"); }
  QString status() { return control<QLabel>(searchWindow(), "StatusLabel")->text(); }
  bool searchEnded() {
    // Waits, with a limit of 20000, until a search window exists and is no longer searching.
    return testsupport::WaitUntil([this] { return searchWindow() && !searchWindow()->searching(); }, 20000);
  }
  // The names in the order the list shows them.
  QStringList shownNames() {
    QStringList names;
    for (int i = 0; i < list()->topLevelItemCount(); ++i) names.append(list()->topLevelItem(i)->text(0));
    return names;
  }
  QStringList listedNames() {
    QStringList names = shownNames();
    names.sort();
    return names;
  }
  // Null unless exactly one row carries this name in the first column.
  QTreeWidgetItem* listed(const QString& name) {
    const QList<QTreeWidgetItem*> items = list()->findItems(name, Qt::MatchExactly, 0);
    return items.size() == 1 ? items[0] : nullptr;
  }
};

TEST_F(FilmSearchWindowTest, APathThatIsNoFolderGivesTheMessageAndTheBoxStaysOpen) {
  // A missing folder, a film file, an empty path and blanks are all refused with the same message,
  // and no search window opens.
  for (const QString& path : {QString("C:\\no such folder"), filmPath, QString(), QString("   ")}) {
    desktop->messages.clear();
    searchFor(path);
    ASSERT_EQ(desktop->messages.size(), 1) << path.toStdString();
    EXPECT_EQ(desktop->messages[0].text, "You need to enter a path with drive, in that you want to search for.");
    EXPECT_EQ(desktop->messages[0].icon, platform::MessageIcon::Information);
    EXPECT_EQ(desktop->messages[0].title, "Plyvanto");
    EXPECT_TRUE(searchBox()->isVisible());
    EXPECT_EQ(searchWindow(), nullptr);
  }
  // Return in the path box searches too.
  desktop->messages.clear();
  searchPath()->setText("C:\\no such folder");
  // Return runs the same check as the button.
  QTest::keyClick(searchPath(), Qt::Key_Return);
  EXPECT_EQ(desktop->messages.size(), 1);
  searchPath()->setText(QString::fromStdString(folder.path()));
  QTest::keyClick(searchPath(), Qt::Key_Return);
  ASSERT_NE(searchWindow(), nullptr);
  EXPECT_TRUE(searchEnded());
  // A valid folder adds no message, so the count stays at the one left by the refused path.
  EXPECT_EQ(desktop->messages.size(), 1);
}

TEST_F(FilmSearchWindowTest, SearchesTheTreeInTheBackgroundSkippingLockedFoldersAndLoops) {
  const std::string root = menutest::MakeFilmTree(folder);
  {
    testsupport::ScopedUnprivileged nobody;
    // Written the Windows way: the drive rule and backslashes name the same folder.
    searchFor("C:" + QString::fromStdString(root).replace('/', '\\'));
    ASSERT_NE(searchWindow(), nullptr);
    EXPECT_TRUE(searchWindow()->isVisible());
    // The wait stays inside the scope, so the whole background search runs without access to
    // "locked".
    ASSERT_TRUE(searchEnded());
  }
  EXPECT_TRUE(desktop->messages.isEmpty());
  EXPECT_TRUE(searchBox()->isVisible());
  // listedNames sorts by case, which puts "Loud.SWF" first.
  EXPECT_EQ(listedNames(), (QStringList{"Loud.SWF", "a.swf", "c.swf", "far.swf", "player.exe"}));
  EXPECT_EQ(status(), "Search finished: 4 folders searched, 5 films found");
  // Listed by name without regard to case.
  EXPECT_EQ(shownNames(), (QStringList{"a.swf", "c.swf", "far.swf", "Loud.SWF", "player.exe"}));
  EXPECT_FALSE(control<QPushButton>(searchWindow(), "CancelButton")->isEnabled());
  ASSERT_NE(listed("c.swf"), nullptr);
  // The second column holds the folder. far.swf keeps the link's path rather than the path of
  // "other".
  EXPECT_EQ(listed("c.swf")->text(1), QString::fromStdString(root) + "/sub/deep");
  EXPECT_EQ(listed("far.swf")->text(1), QString::fromStdString(root) + "/elsewhere");
}

TEST_F(FilmSearchWindowTest, ADoubleClickPlaysTheFilmOrTheFilmInsideAProjector) {
  const std::string films = folder.file("films");
  std::filesystem::create_directories(films + "/inner");
  std::filesystem::copy_file(filmPath.toStdString(), films + "/inner/square.swf");
  // The projector holds the test film after 26 program bytes and before the 8-byte trailer.
  std::ofstream(films + "/Projector.EXE", std::ios::binary) << menutest::ProjectorBytes(ReadAll(filmPath.toStdString()));
  searchFor(QString::fromStdString(films));
  ASSERT_TRUE(searchEnded());
  ASSERT_EQ(listedNames(), (QStringList{"Projector.EXE", "square.swf"}));
  // By size the projector, which holds the film and more, comes last.
  list()->sortByColumn(2, Qt::AscendingOrder);
  EXPECT_EQ(shownNames(), (QStringList{"square.swf", "Projector.EXE"}));
  list()->sortByColumn(2, Qt::DescendingOrder);
  EXPECT_EQ(shownNames(), (QStringList{"Projector.EXE", "square.swf"}));

  film().StopPlay();
  // Called directly with the item, in place of a real double-click.
  searchWindow()->FilmList_DoubleClick(listed("square.swf"));
  EXPECT_EQ(film().Movie(), QString::fromStdString(films + "/inner/square.swf"));
  EXPECT_TRUE(film().Playing());
  EXPECT_EQ(window().windowTitle(), "Plyvanto (" + film().Movie() + ")");

  searchWindow()->FilmList_DoubleClick(listed("Projector.EXE"));
  // For a projector, a file ending in "Projector.swf" is loaded, holding the film from inside it.
  EXPECT_TRUE(film().Movie().endsWith("Projector.swf")) << film().Movie().toStdString();
  EXPECT_EQ(film().TotalFrames(), 12);
  EXPECT_TRUE(desktop->messages.isEmpty());
}

TEST_F(FilmSearchWindowTest, CancelEndsTheSearchAndClosingTheWindowDuringASearchIsSafe) {
  // Many programs to look into keep the search busy for a while (files, not
  // folders: removing thousands of folders is slow on some file systems).
  const std::string big = folder.file("big");
  folder.write("big/first.swf", "FWS");
  for (int i = 0; i < 5000; ++i) std::ofstream(big + "/program" + std::to_string(i) + ".exe");

  searchFor(QString::fromStdString(big));
  ASSERT_NE(searchWindow(), nullptr);
  // Cancel is pressed right after the start, before root is done, so 0 folders are counted.
  control<QPushButton>(searchWindow(), "CancelButton")->click();
  ASSERT_TRUE(searchEnded());
  EXPECT_TRUE(status().startsWith("Search cancelled: ")) << status().toStdString();
  // The film count matches the rows shown, with "film" for exactly one.
  EXPECT_EQ(status(), "Search cancelled: 0 folders searched, " + QString::number(list()->topLevelItemCount()) +
                          (list()->topLevelItemCount() == 1 ? " film found" : " films found"));

  // A new search replaces the one shown; closing the window stops it.
  searchFor(QString::fromStdString(big));
  EXPECT_TRUE(searchWindow()->searching());
  // The new search has just started, and the old rows are gone.
  EXPECT_EQ(list()->topLevelItemCount(), 0);
  searchWindow()->close();
  // Closing during a search ends with the window destroyed, not merely hidden.
  EXPECT_TRUE(testsupport::WaitUntil([this] { return searchWindow() == nullptr; }));
}

TEST_F(FilmSearchWindowTest, AFinishedSearchCountsEveryFolder) {
  const std::string tree = folder.file("tree");
  for (int i = 0; i < 30; ++i) std::filesystem::create_directories(tree + "/a" + std::to_string(i) + "/b");
  folder.write("tree/a7/b/deep.swf", "FWS");
  searchFor(QString::fromStdString(tree));
  ASSERT_TRUE(searchEnded());
  // One root, 30 a-folders and 30 b-folders give 61 folders, and a single film is written as "1
  // film".
  EXPECT_EQ(status(), "Search finished: 61 folders searched, 1 film found");
  EXPECT_EQ(listedNames(), QStringList{"deep.swf"});
}

}  // namespace
