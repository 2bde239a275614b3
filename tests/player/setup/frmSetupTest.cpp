// The setup dialog driven headless with the recording desktop: its pages, OK,
// Cancel, the close box, a write-protected options folder and the web buttons.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>

#include "platform/RecordingDesktop.h"
#include "player/setup/frmSetup.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Unprivileged.h"

namespace {

using player::frmSetup;

// Markers must read back as exactly these bytes, including the non-text ones, so any change made
// while copying shows up in the comparison.
const std::string kTemplate = "template \x01\x02";

// Uses a real temporary program folder and records each link call as text in applied, in call
// order, so tests compare the exact sequence of applied changes.
class SetupDialogTest : public testing::Test {
 protected:
  SetupDialogTest() {
    // option.pvo is the template that OK copies for each chosen marker.
    folder.write("options/option.pvo", kTemplate);
    frmSetup::Links links;
    links.programFolder = folder.path();
    // The dialog shows this value in Label8 in decimal, as 458752.
    links.flashVersion = [] { return 0x70000; };
    links.setExtrasMenuShown = [this](bool shown) { applied.push_back(shown ? "extras:on" : "extras:off"); };
    links.setAddressBarActive = [this](bool active) { applied.push_back(active ? "bar:on" : "bar:off"); };
    links.setSkinsVisible = [this](bool visible) { applied.push_back(visible ? "skins:on" : "skins:off"); };
    links.showSkinSelection = [this] { applied.push_back("skin-selection"); };
    dialog = std::make_unique<frmSetup>(std::move(links));
    // Form_Load reads the markers, and none exist yet, so every test starts from the initial
    // choices.
    dialog->Form_Load();
  }

  template <class T = QWidget>
  T* control(const char* name) {
    // A missing name is reported as a failure that names the control, and null is still returned
    // to the caller.
    T* found = dialog->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  void click(const char* name) { control<QAbstractButton>(name)->click(); }
  bool Present(const std::string& name) const { return std::filesystem::exists(folder.file("options/" + name)); }
  // Lists the markers that exist in one fixed order, so comparisons with expected vectors do not
  // depend on directory order.
  std::vector<std::string> Markers() const {
    std::vector<std::string> names;
    for (const char* name : {"hideextras.pvo", "hidebar.pvo", "runmax.pvo", "noskin.pvo"}) {
      if (Present(name)) names.push_back(name);
    }
    return names;
  }
  // Everything but the advertisement choice set away from its initial value.
  void ChooseAll() {
    click("Option2");
    click("Check1");
    click("Check2");
    click("Option5");
  }

  platform::ScopedRecordingDesktop desktop;
  testsupport::TempFolder folder;
  std::vector<std::string> applied;
  std::unique_ptr<frmSetup> dialog;
};

TEST_F(SetupDialogTest, StartsOnTheOptionsPageWithItsInitialChoicesAndTheFlashVersion) {
  EXPECT_EQ(dialog->windowTitle(), "Setup Plyvanto");
  EXPECT_EQ(dialog->size(), QSize(402, 204));
  // isVisibleTo checks each page against the dialog, so the check works before the dialog is
  // shown.
  EXPECT_TRUE(control("OptionsWE")->isVisibleTo(dialog.get()));
  EXPECT_FALSE(control("LayoutWE")->isVisibleTo(dialog.get()));
  EXPECT_FALSE(control("FlashWE")->isVisibleTo(dialog.get()));
  EXPECT_TRUE(control<QRadioButton>("Option1")->isChecked());
  EXPECT_TRUE(control<QRadioButton>("Option4")->isChecked());
  EXPECT_FALSE(control<QRadioButton>("Option3")->isEnabled());
  EXPECT_TRUE(control<QRadioButton>("Option6")->isChecked());
  EXPECT_FALSE(control<QCheckBox>("Check1")->isChecked());
  EXPECT_FALSE(control<QCheckBox>("Check2")->isChecked());
  // Version 7.0 as the one decimal number the control reports.
  EXPECT_EQ(control<QLabel>("Label8")->text(), "458752");
  // None of the four buttons is the default button.
  for (const char* button : {"Command1", "Command2", "Command3", "Command4"}) {
    EXPECT_FALSE(control<QPushButton>(button)->isDefault()) << button;
  }
}

// Clicking each tab label shows its page and hides the other two. All three pages are checked
// after every click.
TEST_F(SetupDialogTest, TabLabelsShowTheirPageAndHideTheOthers) {
  dialog->show();
  const struct {
    const char* label;
    const char* page;
  } tabs[] = {{"Label1", "LayoutWE"}, {"Label2", "FlashWE"}, {"Label3", "OptionsWE"}};
  for (const auto& tab : tabs) {
    QLabel* label = control<QLabel>(tab.label);
    EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(label, Qt::LeftButton);
    for (const char* page : {"OptionsWE", "LayoutWE", "FlashWE"}) {
      EXPECT_EQ(control(page)->isVisible(), std::string(page) == tab.page) << tab.label << " " << page;
    }
  }
  // The page on view stays between openings.
  QTest::mouseClick(control<QLabel>("Label2"), Qt::LeftButton);
  // Cancel hides the dialog; reopening it keeps the Flash page that was on view.
  click("Command2");
  dialog->ShowSetup();
  EXPECT_TRUE(control("FlashWE")->isVisible());
}

TEST_F(SetupDialogTest, CaptionsFitTheirPlaces) {
  for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7"}) {
    QLabel* label = control<QLabel>(name);
    // Each caption's text width in the label's own font must fit the label's width, so no caption
    // is cut off.
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << name;
  }
  for (const char* name : {"Option1", "Option2", "Option3", "Option4", "Option5", "Option6", "Check1", "Check2"}) {
    QAbstractButton* button = control<QAbstractButton>(name);
    EXPECT_LE(button->sizeHint().width(), button->width()) << name;
  }
}

TEST_F(SetupDialogTest, OkWritesEachChosenMarkerAsTheTemplateAndAppliesItAtOnce) {
  dialog->ShowSetup();
  ChooseAll();
  click("Command1");
  EXPECT_EQ(Markers(), (std::vector<std::string>{"hideextras.pvo", "hidebar.pvo", "runmax.pvo", "noskin.pvo"}));
  for (const std::string& marker : Markers()) EXPECT_EQ(folder.read("options/" + marker), kTemplate) << marker;
  // The maximised start has no link, so only three changes are applied, in the order extras, bar,
  // skins.
  EXPECT_EQ(applied, (std::vector<std::string>{"extras:off", "bar:off", "skins:off"}));
  EXPECT_FALSE(dialog->isVisible());
  // A successful store shows no message.
  EXPECT_TRUE(desktop->messages.isEmpty());
}

// OK with the initial choices deletes every existing marker and applies the on states, while
// option.pvo is left in place.
TEST_F(SetupDialogTest, OkWithTheInitialChoicesDeletesTheMarkersAndAppliesThem) {
  for (const char* marker : {"hideextras.pvo", "hidebar.pvo", "runmax.pvo", "noskin.pvo"}) {
    folder.write(std::string("options/") + marker, "");
  }
  dialog->ShowSetup();
  click("Command1");
  EXPECT_TRUE(Markers().empty());
  EXPECT_EQ(applied, (std::vector<std::string>{"extras:on", "bar:on", "skins:on"}));
  EXPECT_TRUE(Present("option.pvo"));
  // Again with nothing to delete: no error, the same changes applied again.
  applied.clear();
  dialog->ShowSetup();
  click("Command1");
  EXPECT_EQ(applied, (std::vector<std::string>{"extras:on", "bar:on", "skins:on"}));
  EXPECT_TRUE(desktop->messages.isEmpty());
}

TEST_F(SetupDialogTest, TheAdvertisementChoiceChangesNothing) {
  dialog->ShowSetup();
  // Option4 is checked from the start, so clicking it and pressing OK gives the same result as OK
  // with no change.
  click("Option4");
  click("Command1");
  EXPECT_TRUE(Markers().empty());
  EXPECT_EQ(applied, (std::vector<std::string>{"extras:on", "bar:on", "skins:on"}));
}

TEST_F(SetupDialogTest, CancelAndTheCloseBoxWriteNothingAndKeepTheChoicesForTheNextOk) {
  // Runs the same round twice, once leaving through Cancel and once through the close box.
  for (const bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox ? "close box" : "cancel");
    dialog->ShowSetup();
    ChooseAll();
    if (closeBox) {
      // Either close() reports that the close was refused, or the dialog ends up hidden. The next
      // check requires it to be hidden in both cases.
      EXPECT_TRUE(dialog->close() == false || !dialog->isVisible());
    } else {
      click("Command2");
    }
    // Pending events are processed before the checks, so any hiding that was deferred has already
    // happened.
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(Markers().empty());
    EXPECT_TRUE(applied.empty());

    // Reopening shows the choices left from before, and the next OK stores all four of them.
    dialog->ShowSetup();
    EXPECT_TRUE(control<QRadioButton>("Option2")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("Check1")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("Check2")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("Option5")->isChecked());
    click("Command1");
    EXPECT_EQ(Markers().size(), 4u);
    // Back to the start for the next round.
    for (const char* name : {"Option1", "Check1", "Check2", "Option6"}) click(name);
    dialog->ShowSetup();
    click("Command1");
    // ASSERT stops the loop if the reset failed, so the second round never starts with markers
    // already in place.
    ASSERT_TRUE(Markers().empty());
    applied.clear();
  }
}

TEST_F(SetupDialogTest, WriteProtectedOptionsFolderWarnsNamingTheFileAndKeepsTheDialogOpen) {
  folder.write("options/hideextras.pvo", "kept");
  dialog->ShowSetup();
  // Enable extras (a delete) and no skin (a write) cannot be stored; the bar's
  // and the maximised start's markers are absent and stay so.
  click("Option5");
  ::chmod(folder.file("options").c_str(), 0555);
  {
    // Dropping privileges makes the 0555 mode take effect, because a privileged process could
    // write to the folder anyway.
    testsupport::ScopedUnprivileged nobody;
    click("Command1");
  }
  ::chmod(folder.file("options").c_str(), 0755);
  ASSERT_EQ(desktop->messages.size(), 1);
  const auto& warning = desktop->messages.front();
  EXPECT_EQ(warning.icon, platform::MessageIcon::Exclamation);
  // One warning names both files that could not be stored, by their full paths.
  EXPECT_TRUE(warning.text.contains(QString::fromStdString(folder.file("options/hideextras.pvo")))) << warning.text.toStdString();
  EXPECT_TRUE(warning.text.contains(QString::fromStdString(folder.file("options/noskin.pvo"))));
  EXPECT_TRUE(dialog->isVisible());
  // The failed delete leaves the file and its content untouched.
  EXPECT_EQ(folder.read("options/hideextras.pvo"), "kept");
  EXPECT_FALSE(Present("noskin.pvo"));
  // Only the choice that was stored is applied.
  EXPECT_EQ(applied, std::vector<std::string>{"bar:on"});
  // The choices are still there for another try.
  EXPECT_TRUE(control<QRadioButton>("Option5")->isChecked());
  // With the folder writable again, the same choices store and the dialog closes.
  click("Command1");
  EXPECT_TRUE(Present("noskin.pvo"));
  EXPECT_FALSE(dialog->isVisible());
}

TEST_F(SetupDialogTest, WebButtonsOpenTheirPagesAndTheSkinButtonTheSkinSelection) {
  dialog->show();
  click("Command3");
  // Label3 brings the options page into view so Image6 on it can take the mouse click.
  QTest::mouseClick(control<QLabel>("Label3"), Qt::LeftButton);
  QTest::mouseClick(control<QLabel>("Image6"), Qt::LeftButton);
  // Each page opens through a started command that passes the address to explorer. The two buttons
  // differ in the program name, explorer.exe and explorer.
  EXPECT_EQ(desktop->startedCommands,
            (QStringList{"explorer.exe " PLYVANTO_FLASH_VENDOR_SITE "/software/flash/fl4about",
                         "explorer " PLYVANTO_MAKER_SERVER "/pv_noad.htm"}));
  click("Command4");
  // Command4 only calls the skin-selection link and writes no marker.
  EXPECT_EQ(applied, std::vector<std::string>{"skin-selection"});
  EXPECT_TRUE(Markers().empty());
}

}  // namespace
