// The runtime maker window: its pages, the buttons decided when it is made,
// the configurator, the copies with their message, and the player window held
// while it is open.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <filesystem>
#include <memory>

#include "platform/RecordingDesktop.h"
#include "player/tools/frmRuntime.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitUntil.h"

namespace {

namespace fs = std::filesystem;
using player::tools::frmRuntime;

class frmRuntimeTest : public testing::Test {
 protected:
  frmRuntimeTest() {
    program.write("plyvanto", "the player program");
    program.write("config", "the configurator");
    program.write("settings.inf", "[Settings]\nPath=film.swf\nDirectory=Yes\n");
    program.write("options/option.pvo", "template");
    program.write("options/mk.pvo", "");
    mainWindow.resize(400, 300);
    mainWindow.show();
  }
  ~frmRuntimeTest() override { delete dialog.data(); }

  // Any earlier window is deleted first, because the window decides which buttons are enabled when
  // it is constructed, and tests change the files between constructions.
  frmRuntime& Make() {
    delete dialog.data();
    dialog = new frmRuntime(mainWindow, program.path());
    // As the window registry makes it: the close box discards the window.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    return *dialog;
  }
  template <class T = QWidget>
  T* control(const char* name) const {
    return dialog->findChild<T*>(QString::fromLatin1(name));
  }
  QPushButton* button(const char* name) const { return control<QPushButton>(name); }
  bool pageShown(const char* name) const { return control<QGroupBox>(name)->isVisible(); }
  QLineEdit* PathTXT() const { return control<QLineEdit>("PathTXT"); }
  // Opens the window and goes to the Done page with `target` typed.
  void OpenAtDone(const QString& target) {
    // Command8 leads from Welcome to the path page, and Command5 from there on to Done.
    dialog->OpenWizard();
    button("Command8")->click();
    PathTXT()->setText(target);
    button("Command5")->click();
  }

  platform::ScopedRecordingDesktop desktop;
  testsupport::TempFolder program;
  testsupport::TempFolder target;
  QMainWindow mainWindow;
  QPointer<frmRuntime> dialog;
};

TEST_F(frmRuntimeTest, StartsOnWelcomeWithTheDesktopFolderAsTarget) {
  Make().OpenWizard();
  EXPECT_EQ(dialog->objectName(), QStringLiteral("frmRuntime"));
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Make file runtime"));
  EXPECT_EQ(dialog->size(), QSize(475, 176));
  EXPECT_TRUE(pageShown("Frame1"));
  EXPECT_FALSE(pageShown("Frame2"));
  EXPECT_FALSE(pageShown("Frame4"));
  EXPECT_EQ(PathTXT()->text(), QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
  // "Unkown" is the label's literal text, compared as it stands.
  EXPECT_EQ(control<QLabel>("Vpath")->text(), QStringLiteral("Unkown"));
  EXPECT_EQ(button("Command1")->text(), QStringLiteral("&Make runtime..."));
  EXPECT_EQ(button("Command3")->text(), QStringLiteral("Configurate file"));
  EXPECT_FALSE(mainWindow.isEnabled());
  EXPECT_TRUE(dialog->isEnabled());
}

TEST_F(frmRuntimeTest, ActionButtonsNeedTheConfiguratorAndTheSettingsWhenMade) {
  const struct {
    const char* missing;
    bool enabled;
  } cases[] = {{nullptr, true}, {"config", false}, {"settings.inf", false}};
  for (const auto& each : cases) {
    if (each.missing) {
      // The file is removed only while the window is being made and then written back, so only
      // construction sees it missing.
      const std::string content = program.read(each.missing);
      fs::remove(program.file(each.missing));
      Make();
      program.write(each.missing, content);
    } else {
      Make();
    }
    const std::string label = each.missing ? each.missing : "none";
    EXPECT_EQ(button("Command3")->isEnabled(), each.enabled) << "missing: " << label;
    EXPECT_EQ(button("Command1")->isEnabled(), each.enabled) << "missing: " << label;
    // The files are back, but the window decided when it was made.
    dialog->OpenWizard();
    // Command7 closes from Welcome; reopening the window does not look at the files again.
    button("Command7")->click();
    dialog->OpenWizard();
    EXPECT_EQ(button("Command1")->isEnabled(), each.enabled) << "missing: " << label;
  }
}

TEST_F(frmRuntimeTest, ConfigurateStartsTheConfiguratorOfTheProgramFolderWhileItIsThere) {
  Make().OpenWizard();
  button("Command8")->click();
  button("Command3")->click();
  // The configurator of the program folder is started and recorded, not actually run.
  EXPECT_EQ(desktop->startedCommands, QStringList{QString::fromStdString(program.file("config"))});
  fs::remove(program.file("config"));
  button("Command3")->click();
  // Once config is gone, a second click starts nothing and the count stays at 1.
  EXPECT_EQ(desktop->startedCommands.size(), 1);
}

TEST_F(frmRuntimeTest, DonePageShowsTheTargetTheFilesAndAMissingFilm) {
  Make();
  const QString folder = QString::fromStdString(target.path());
  OpenAtDone(folder);
  EXPECT_TRUE(pageShown("Frame4"));
  EXPECT_EQ(control<QLabel>("Vpath")->text(), folder);
  EXPECT_EQ(control<QLabel>("Files")->text(),
            QStringLiteral("Files: plyvanto, settings.inf, options/option.pvo, options/mk.pvo"));
  // settings.inf names film.swf, and the empty target folder lacks it, so the note mentions it.
  EXPECT_TRUE(control<QLabel>("FilmNote")->text().contains(QStringLiteral("film.swf")));
  // With the film in the target folder there is nothing to warn about.
  button("Command6")->click();
  target.write("film.swf", "film");
  OpenAtDone(folder);
  EXPECT_TRUE(control<QLabel>("FilmNote")->text().isEmpty());
}

TEST_F(frmRuntimeTest, MakeRuntimeCopiesSaysWhereAndCloses) {
  Make();
  const QString folder = QString::fromStdString(target.path());
  OpenAtDone(folder);
  QTest::mouseClick(button("Command1"), Qt::LeftButton);
  EXPECT_EQ(target.read("settings.inf"), program.read("settings.inf"));
  EXPECT_EQ(target.read("plyvanto"), "the player program");
  // mk.pvo is copied as an empty file, and the options subfolder is recreated in the target.
  EXPECT_EQ(target.read("options/mk.pvo"), "");
  ASSERT_EQ(desktop->messages.size(), 1);
  EXPECT_EQ(desktop->messages[0].text, QStringLiteral("The film runtime is now in %1.").arg(folder));
  EXPECT_EQ(desktop->messages[0].icon, platform::MessageIcon::Information);
  EXPECT_EQ(desktop->messages[0].title, QStringLiteral("Plyvanto"));
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(mainWindow.isEnabled());
  // The next opening starts on Welcome with the path kept.
  dialog->OpenWizard();
  EXPECT_FALSE(pageShown("Frame2"));
  EXPECT_FALSE(pageShown("Frame4"));
  EXPECT_EQ(PathTXT()->text(), folder);
}

TEST_F(frmRuntimeTest, MakeRuntimeIntoAMissingFolderSaysSoAndCopiesNothing) {
  Make();
  // A folder inside the target that was never created; the maker has to refuse it rather than
  // create it.
  const QString missing = QString::fromStdString(target.file("not yet"));
  OpenAtDone(missing);
  button("Command1")->click();
  ASSERT_EQ(desktop->messages.size(), 1);
  EXPECT_EQ(desktop->messages[0].text,
            QStringLiteral("The folder %1 does not exist. Nothing was copied.").arg(missing));
  EXPECT_EQ(desktop->messages[0].icon, platform::MessageIcon::Exclamation);
  EXPECT_FALSE(fs::exists(target.file("not yet")));
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(mainWindow.isEnabled());
}

TEST_F(frmRuntimeTest, CancelFromAnyPageKeepsThePathAndReturnsToWelcome) {
  Make();
  for (const char* cancel : {"Command7", "Command4", "Command6"}) {
    // A distinct typed path for each round proves that this round's text is the one kept.
    OpenAtDone(QStringLiteral("typed ") + QString::fromLatin1(cancel));
    ASSERT_TRUE(button(cancel)->isVisible()) << cancel;
    button(cancel)->click();
    EXPECT_FALSE(dialog->isVisible()) << cancel;
    EXPECT_TRUE(mainWindow.isEnabled()) << cancel;
    dialog->OpenWizard();
    EXPECT_FALSE(pageShown("Frame2")) << cancel;
    EXPECT_FALSE(pageShown("Frame4")) << cancel;
    EXPECT_EQ(PathTXT()->text(), QStringLiteral("typed ") + QString::fromLatin1(cancel));
    button("Command7")->click();
  }
  // Cancelling never produces a message.
  EXPECT_TRUE(desktop->messages.isEmpty());
}

TEST_F(frmRuntimeTest, CloseBoxReleasesThePlayerWindowAndDiscardsTheWindow) {
  Make().OpenWizard();
  ASSERT_FALSE(mainWindow.isEnabled());
  dialog->close();
  EXPECT_TRUE(mainWindow.isEnabled());
  EXPECT_TRUE(testsupport::WaitUntil([&] { return dialog.isNull(); }));
}

}  // namespace
