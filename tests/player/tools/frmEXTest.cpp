// The extractor window: its pages and their order, the lists, its messages,
// and the player window held while it is open.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>

#include "flash/swf/writer/SwfWriter.h"
#include "platform/RecordingDesktop.h"
#include "player/tools/FolderLists.h"
#include "player/tools/frmEX.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Unprivileged.h"
#include "tests/support/WaitUntil.h"

namespace {

using platform::MessageIcon;
using player::tools::frmEX;

// A two-frame version-8 film; the same bytes serve as the embedded film and as the expected result
// of extraction.
std::string PlainFilm() {
  swf::writer::SwfWriter film;
  film.version(8).showFrame().showFrame();
  return film.text();
}

class frmEXTest : public testing::Test {
 protected:
  frmEXTest() {
    // The film sits between 3000 leading and 500 trailing filler bytes, so the extraction test can
    // only pass if exactly the film's bytes are found and written.
    folder.write("films/intro.exe", std::string(3000, '\x90') + PlainFilm() + std::string(500, '\x01'));
    // The files that follow each test one listing rule: no film, empty, not a projector, hidden
    // file, in a subfolder, in a hidden folder, and in a folder that is made unreadable.
    folder.write("films/B.EXE", "no film in here");
    folder.write("films/c.Exe", "");
    folder.write("films/notes.txt", "text");
    folder.write("films/.hidden.exe", "");
    folder.write("films/inner/deep.exe", "");
    folder.write("films/.secret/hidden.exe", "");
    folder.write("films/locked/unseen.exe", "");
    // A folder whose name ends in .exe, which has to appear in the folder tree and not in the file
    // list.
    std::filesystem::create_directory(folder.file("films/tools.exe"));
    films = QString::fromStdString(folder.file("films"));

    mainWindow.resize(400, 300);
    mainWindow.show();
    // Held in a QPointer, so the pointer becomes null once the close box has deleted the window.
    dialog = new frmEX(mainWindow);
    // As the window registry makes it: the close box discards the window.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
  }
  // After a close-box test the QPointer is null, and deleting null does nothing.
  ~frmEXTest() override { delete dialog.data(); }

  template <class T = QWidget>
  T* control(const char* name) const {
    return dialog->findChild<T*>(QString::fromLatin1(name));
  }
  QPushButton* button(const char* name) const { return control<QPushButton>(name); }
  // isVisible is true only while the dialog itself is shown, so this also checks that the wizard
  // is open.
  bool pageShown(const char* name) const { return control<QGroupBox>(name)->isVisible(); }
  player::tools::FolderList* Dir1() const { return control<player::tools::FolderList>("Dir1"); }
  player::tools::FileList* File1() const { return control<player::tools::FileList>("File1"); }
  QStringList listedFiles() const {
    QStringList names;
    for (int i = 0; i < File1()->count(); ++i) names << File1()->item(i)->text();
    return names;
  }
  void select(const QString& name) const {
    const auto found = File1()->findItems(name, Qt::MatchExactly);
    // A failed ASSERT here only returns from select; the calling test goes on running.
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    File1()->setCurrentItem(found.constFirst());
  }
  // Opens the window and goes to the Select page, in the test's folder.
  void OpenAtSelect() {
    // Command4 leads from Welcome to the Select page, and the folder is set only after that.
    dialog->OpenWizard();
    button("Command4")->click();
    Dir1()->setPath(films);
  }

  platform::ScopedRecordingDesktop desktop;
  testsupport::TempFolder folder;
  QString films;
  QMainWindow mainWindow;
  QPointer<frmEX> dialog;
};

TEST_F(frmEXTest, StartsOnTheWelcomePageWithItsControls) {
  EXPECT_EQ(dialog->objectName(), QStringLiteral("frmEX"));
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("EXE Extractor"));
  EXPECT_EQ(dialog->size(), QSize(475, 176));
  // Neither a minimize nor a maximize button is allowed in the window flags.
  EXPECT_FALSE(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  dialog->OpenWizard();
  EXPECT_TRUE(pageShown("Frame1"));
  EXPECT_FALSE(pageShown("Frame3"));
  EXPECT_FALSE(pageShown("Frame4"));
  EXPECT_EQ(control<QGroupBox>("Frame3")->title(), QStringLiteral("Select executable file"));
  EXPECT_EQ(control<QLabel>("Label3")->text(), QStringLiteral("Welcome to Plyvanto EXE Extractor!"));
  EXPECT_EQ(button("Command4")->text(), QStringLiteral("&Continu&e..."));
  EXPECT_EQ(button("Command5")->text(), QStringLiteral("Continu&e..."));
  EXPECT_EQ(button("Command1")->text(), QStringLiteral("&Extract..."));
  EXPECT_TRUE(control<QLabel>("Label1")->text().isEmpty());
  // The lists start at the process's current folder.
  EXPECT_EQ(Dir1()->path(), QDir::currentPath());
  EXPECT_EQ(File1()->folder(), QDir::currentPath());
}

TEST_F(frmEXTest, HoldsThePlayerWindowUntilCancelledFromAnyPage) {
  // Each of the three cancel buttons is tried in turn, every time after Continue from Select has
  // led on to the Done page.
  for (const char* cancel : {"Command3", "Command6", "Command7"}) {
    OpenAtSelect();
    select(QStringLiteral("intro.exe"));
    button("Command5")->click();
    EXPECT_FALSE(mainWindow.isEnabled());
    EXPECT_TRUE(dialog->isEnabled());  // no child of the disabled window
    ASSERT_TRUE(button(cancel)->isVisible()) << cancel;
    button(cancel)->click();
    EXPECT_FALSE(dialog->isVisible()) << cancel;
    EXPECT_TRUE(mainWindow.isEnabled()) << cancel;
    // Opened again, it starts on Welcome with the lists where they were.
    dialog->OpenWizard();
    EXPECT_FALSE(pageShown("Frame3")) << cancel;
    EXPECT_FALSE(pageShown("Frame4")) << cancel;
    EXPECT_EQ(Dir1()->path(), films);
    // Command3 closes the reopened window from Welcome, so the next round's OpenAtSelect starts
    // from a closed window.
    button("Command3")->click();
  }
}

TEST_F(frmEXTest, ContinueWithoutAFileWarnsAndStays) {
  OpenAtSelect();
  button("Command5")->click();
  // The warning is recorded by the recording desktop rather than shown, so its text, icon and
  // title can be checked.
  ASSERT_EQ(desktop->messages.size(), 1);
  EXPECT_EQ(desktop->messages[0].text, QStringLiteral("You didn't select a file!"));
  EXPECT_EQ(desktop->messages[0].icon, MessageIcon::Exclamation);
  EXPECT_EQ(desktop->messages[0].title, QStringLiteral("Plyvanto Extractor"));
  EXPECT_TRUE(pageShown("Frame3"));
  EXPECT_FALSE(pageShown("Frame4"));
}

TEST_F(frmEXTest, FileListShowsProjectorsInAnyCaseAndAllFilesOnRequest) {
  OpenAtSelect();
  // Projectors are matched by extension in any letter case; .hidden.exe, notes.txt and the
  // tools.exe folder are left out.
  EXPECT_EQ(listedFiles(), (QStringList{"B.EXE", "c.Exe", "intro.exe"}));
  // Index 1 of FileTypes shows every file, so notes.txt joins the list.
  control<QComboBox>("FileTypes")->setCurrentIndex(1);
  EXPECT_EQ(listedFiles(), (QStringList{"B.EXE", "c.Exe", "intro.exe", "notes.txt"}));
}

TEST_F(frmEXTest, FolderAndDriveListsMoveTheFileList) {
  OpenAtSelect();
  QTreeWidget* tree = Dir1();
  const auto inner = tree->findItems(QStringLiteral("inner"), Qt::MatchExactly | Qt::MatchRecursive);
  ASSERT_EQ(inner.size(), 1);
  // Subfolders of the folder shown, and the folder named like a projector, are folders, not files;
  // hidden folders are not shown.
  EXPECT_EQ(tree->findItems(QStringLiteral("tools.exe"), Qt::MatchExactly | Qt::MatchRecursive).size(), 1);
  EXPECT_TRUE(tree->findItems(QStringLiteral(".secret"), Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
  // Emitting itemActivated stands in for a double click on the tree item.
  emit tree->itemActivated(inner.constFirst(), 0);
  EXPECT_EQ(Dir1()->path(), films + QStringLiteral("/inner"));
  EXPECT_EQ(listedFiles(), QStringList{"deep.exe"});
  // A parent in the tree leads back up.
  const auto parent = tree->findItems(QStringLiteral("films"), Qt::MatchExactly | Qt::MatchRecursive);
  ASSERT_EQ(parent.size(), 1);
  emit tree->itemActivated(parent.constFirst(), 0);
  EXPECT_EQ(listedFiles(), (QStringList{"B.EXE", "c.Exe", "intro.exe"}));

  // The drive list follows the folder; choosing a drive shows its root.
  auto* drives = control<player::tools::DriveList>("Drive1");
  ASSERT_GE(drives->count(), 1);
  EXPECT_EQ(drives->itemText(0), QStringLiteral("/"));
  EXPECT_TRUE(films.startsWith(drives->drive()));
  // Each drive other than the current one is chosen in turn; with only "/" listed, the loop body
  // never runs.
  for (int i = drives->count() - 1; i >= 0; --i) {
    if (i == drives->currentIndex()) continue;
    drives->setCurrentIndex(i);
    EXPECT_EQ(Dir1()->path(), drives->itemText(i));
    EXPECT_EQ(File1()->folder(), drives->itemText(i));
  }
}

TEST_F(frmEXTest, UnreadableFolderShowsNoFiles) {
  // The permissions are removed, and the process runs unprivileged because a privileged process
  // would still be able to read the folder.
  std::filesystem::permissions(folder.file("films/locked"), std::filesystem::perms::none);
  testsupport::ScopedUnprivileged nobody;
  OpenAtSelect();
  Dir1()->setPath(films + QStringLiteral("/locked"));
  // The unreadable folder is still accepted as the path; only its file list stays empty.
  EXPECT_EQ(Dir1()->path(), films + QStringLiteral("/locked"));
  EXPECT_EQ(File1()->count(), 0);
  button("Command5")->click();
  EXPECT_EQ(desktop->messages.size(), 1);  // no file to choose
}

TEST_F(frmEXTest, ExtractWritesTheFilmAndSaysSoOnce) {
  OpenAtSelect();
  select(QStringLiteral("intro.exe"));
  EXPECT_EQ(control<QLabel>("Label1")->text(), QStringLiteral("intro.exe"));
  // A real mouse click through the event system rather than a call to click().
  QTest::mouseClick(button("Command5"), Qt::LeftButton);
  ASSERT_TRUE(pageShown("Frame4"));
  QTest::mouseClick(button("Command1"), Qt::LeftButton);
  ASSERT_EQ(desktop->messages.size(), 1);
  EXPECT_EQ(desktop->messages[0].text, QStringLiteral("Flashmovie has been extracted to intro.swf"));
  EXPECT_EQ(desktop->messages[0].icon, MessageIcon::None);
  EXPECT_EQ(desktop->messages[0].title, QStringLiteral("Plyvanto"));
  // The output takes the source's base name with .swf, sits next to the source and holds only the
  // film, without the filler before or after it.
  EXPECT_TRUE(folder.read("films/intro.swf") == PlainFilm());
  // The window stays on Done, with the file still chosen.
  EXPECT_TRUE(pageShown("Frame4"));
  EXPECT_EQ(control<QLabel>("Label1")->text(), QStringLiteral("intro.exe"));
  // The player window is still held, because extraction leaves the wizard open.
  EXPECT_FALSE(mainWindow.isEnabled());
}

TEST_F(frmEXTest, ExtractFromAFileWithoutFilmSaysSoAndWritesNothing) {
  OpenAtSelect();
  select(QStringLiteral("B.EXE"));
  button("Command5")->click();
  button("Command1")->click();
  ASSERT_EQ(desktop->messages.size(), 1);
  EXPECT_EQ(desktop->messages[0].text, QStringLiteral("EXE file doesn't include a flash film"));
  EXPECT_FALSE(std::filesystem::exists(folder.file("films/B.swf")));
}

TEST_F(frmEXTest, CloseBoxReleasesThePlayerWindowAndDiscardsTheWindow) {
  OpenAtSelect();
  ASSERT_FALSE(mainWindow.isEnabled());
  dialog->close();
  EXPECT_TRUE(mainWindow.isEnabled());
  // Deletion is deferred, so the test waits for the QPointer to become null.
  EXPECT_TRUE(testsupport::WaitUntil([&] { return dialog.isNull(); }));
}

TEST_F(frmEXTest, EnterAndEscapeMeanNothing) {
  OpenAtSelect();
  select(QStringLiteral("intro.exe"));
  // None of these keys acts as a default button or as a rejection: the window stays open and on
  // the same page.
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) QTest::keyClick(dialog, key);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(pageShown("Frame4"));
  EXPECT_TRUE(desktop->messages.isEmpty());
}

}  // namespace
