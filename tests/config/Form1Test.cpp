// The configurator window driven as a user would: reading settings.inf at start,
// the path box, the colour, writing the file, and closing.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <optional>

#include "common/IniFile.h"
#include "config/FilmSettings.h"
#include "config/Form1.h"
#include "platform/RecordingDesktop.h"
#include "tests/config/Form1Controls.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Unprivileged.h"

namespace {

using config::FilmSettings;
using configtest::Form1Controls;
using testsupport::TempFolder;

// What a new configurator writes when nothing is changed.
const std::string kDefaultFile =
    "[Settings]\n"
    "Path=C:\\\n"
    "Directory=No\n"
    "PlayStartUp=Yes\n"
    "Repeat=No\n"
    "Menu=Yes\n"
    "SetQuality=No\n"
    "Quality=Good\n"
    "Window=Normal\n"
    "Color=0\n";

// Each test owns a recording desktop, which collects messages, program ends and colour dialog
// answers instead of showing anything, and a temporary folder whose settings.inf is the file the
// window reads and writes.
class Form1Test : public ::testing::Test {
 protected:
  std::string SettingsFile() const { return folder.file("settings.inf"); }
  // Written returns the whole file text, so comparisons also cover line ends and key order.
  std::string Written() const { return folder.read("settings.inf"); }

  platform::ScopedRecordingDesktop desktop;
  TempFolder folder;
};

TEST_F(Form1Test, FirstStartShowsTheInitialSettingsAndWritesAllNineKeysInOrder) {
  config::Form1 window(SettingsFile());
  Form1Controls controls(window);
  // FilmSettings{} holds the initial values, which match kDefaultFile: path C:\, Good quality,
  // normal window and colour 0.
  EXPECT_EQ(controls.Shown(), FilmSettings{});
  EXPECT_EQ(controls.Text1->text(), "C:\\");
  EXPECT_EQ(controls.Quality->currentText(), "Good");
  // Colour 0 paints the swatch black through its palette's Window role.
  EXPECT_EQ(controls.Picture1->palette().color(QPalette::Window), QColor(Qt::black));
  EXPECT_FALSE(std::filesystem::exists(SettingsFile())) << "starting writes nothing";

  // The first write creates the file with LF line ends and the nine keys in a fixed order.
  QTest::mouseClick(controls.Command1, Qt::LeftButton);
  EXPECT_EQ(Written(), kDefaultFile);
  // An empty message list means the write raised no warning.
  EXPECT_TRUE(desktop->messages.isEmpty());
  EXPECT_EQ(desktop->endCount, 0) << "writing leaves the window open";
}

// ---- Starting with a settings file ----

struct StartCase {
  // A settings file's text and the settings the controls must show after the window reads it at
  // start.
  const char* name;
  std::string content;
  FilmSettings shown;
};

// Builds FilmSettings by brace initialisation in field order, so the arguments must follow the
// struct's field order.
FilmSettings Settings(std::string path, bool directory, bool playStartUp, bool repeat, bool menu, bool setQuality,
                      std::string quality, bool fullscreen, std::uint32_t color) {
  return {std::move(path), directory, playStartUp, repeat, menu, setQuality, std::move(quality), fullscreen, color};
}

// The cases cover LF and CRLF files, every switch away from its initial value, and the highest
// colour 16777215.
const StartCase kStartCases[] = {
    {"EverySwitchTurned",
     "[Settings]\nPath=C:\\films\\intro.swf\nDirectory=Yes\nPlayStartUp=No\nRepeat=Yes\nMenu=No\n"
     "SetQuality=Yes\nQuality=Bad\nWindow=Fullscreen\nColor=16711680\n",
     Settings("C:\\films\\intro.swf", true, false, true, false, true, "Bad", true, 16711680)},
    {"WrittenOnWindows",
     "[Settings]\r\nPath=intro.swf\r\nDirectory=Yes\r\nPlayStartUp=Yes\r\nRepeat=No\r\nMenu=Yes\r\n"
     "SetQuality=No\r\nQuality=Middle\r\nWindow=Normal\r\nColor=255\r\n",
     Settings("intro.swf", true, true, false, true, false, "Middle", false, 255)},
    {"WhiteAndLongPath",
     "[Settings]\nPath=/home/user/films/a-rather-long-folder-name/and-a-long-film-name.swf\nDirectory=No\n"
     "PlayStartUp=Yes\nRepeat=Yes\nMenu=Yes\nSetQuality=Yes\nQuality=Good\nWindow=Normal\nColor=16777215\n",
     Settings("/home/user/films/a-rather-long-folder-name/and-a-long-film-name.swf", false, true, true, true, true,
              "Good", false, 16777215)},
};

class Form1Start : public Form1Test, public ::testing::WithParamInterface<StartCase> {};

TEST_P(Form1Start, EveryControlShowsTheFile) {
  folder.write("settings.inf", GetParam().content);
  config::Form1 window(SettingsFile());
  // Form1Controls is built after the constructor has read the file, so Shown reflects only what
  // starting did.
  EXPECT_EQ(Form1Controls(window).Shown(), GetParam().shown);
}

// Opening the configurator and writing at once must not change anything the
// user set before, line ends included.
TEST_P(Form1Start, WritingWithoutChangesKeepsTheFileAsItWas) {
  folder.write("settings.inf", GetParam().content);
  config::Form1 window(SettingsFile());
  // No control is touched before the write, so the output must equal the input, CRLF line ends and
  // key order included.
  QTest::mouseClick(Form1Controls(window).Command1, Qt::LeftButton);
  EXPECT_EQ(Written(), GetParam().content);
}

INSTANTIATE_TEST_SUITE_P(Files, Form1Start, ::testing::ValuesIn(kStartCases),
                         [](const auto& test) { return std::string(test.param.name); });

// A single line placed under [Settings] whose value the reader must ignore.
struct OddValueCase {
  const char* name;
  const char* line;
};

// Values that the configurator never writes leave the control as it starts.
const OddValueCase kOddValues[] = {
    {"DirectoryLowerCase",  "Directory=yes"},
    {"PlayStartUpUpper",    "PlayStartUp=NO"},
    {"RepeatEmpty",         "Repeat="},
    {"MenuNumber",          "Menu=0"},
    {"SetQualityTrue",      "SetQuality=True"},
    {"QualityUnknown",      "Quality=Best"},
    {"QualityLowerCase",    "Quality=bad"},
    {"WindowLowerCase",     "Window=fullscreen"},
    {"WindowOther",         "Window=Maximized"},
    {"ColorWord",           "Color=red"},
    {"ColorNegative",       "Color=-1"},
    {"ColorTooLarge",       "Color=16777216"},
    {"ColorEmpty",          "Color="},
};

class Form1OddValue : public Form1Test, public ::testing::WithParamInterface<OddValueCase> {};

TEST_P(Form1OddValue, LeavesTheControlsAsTheyStart) {
  // The file holds only the section line and the odd line, so every other key is absent and only
  // the odd value could move a control away from its start.
  folder.write("settings.inf", std::string("[Settings]\n") + GetParam().line + "\n");
  config::Form1 window(SettingsFile());
  // Yes and No, the three quality names and Normal and Fullscreen match only in the exact case
  // written, and a colour that is not a number from 0 to 16777215 is ignored.
  EXPECT_EQ(Form1Controls(window).Shown(), FilmSettings{});
}

INSTANTIATE_TEST_SUITE_P(Values, Form1OddValue, ::testing::ValuesIn(kOddValues),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(Form1Test, KeyNamesMatchWithoutRegardToCase) {
  // Section and key names match in any case, unlike the values checked above.
  folder.write("settings.inf", "[SETTINGS]\npath=a.swf\nREPEAT=Yes\ncolor=65280\n");
  config::Form1 window(SettingsFile());
  const FilmSettings shown = Form1Controls(window).Shown();
  EXPECT_EQ(shown.path, "a.swf");
  EXPECT_TRUE(shown.repeat);
  EXPECT_EQ(shown.color, 65280u);
}

TEST_F(Form1Test, APathInTheWindowsCodePageIsShownAndWrittenBackByteForByte) {
  const std::string content = "[Settings]\r\nPath=C:\\Filme\\\xe4rger.swf\r\n";  // 0xE4 is "ä" in Latin-1
  folder.write("settings.inf", content);
  config::Form1 window(SettingsFile());
  Form1Controls controls(window);
  // The byte is shown as that character, whose UTF-8 form is the two bytes given to fromUtf8.
  EXPECT_EQ(controls.Text1->text(), QString::fromUtf8("C:\\Filme\\\xc3\xa4rger.swf"));

  QTest::mouseClick(controls.Command1, Qt::LeftButton);
  // Only a prefix of the old length is compared, since the other keys are appended after Path; the
  // path keeps its single code page byte instead of turning into UTF-8.
  EXPECT_EQ(Written().substr(0, content.size()), content);
}

TEST_F(Form1Test, ATypedPathIsWrittenAsUtf8) {
  config::Form1 window(SettingsFile());
  Form1Controls controls(window);
  controls.Text1->selectAll();
  QTest::keyClicks(controls.Text1, "/films/");
  controls.Text1->insert(QString::fromUtf8("\xc3\xa4.swf"));  // key clicks carry ASCII only
  QTest::mouseClick(controls.Command1, Qt::LeftButton);
  // GetIniValue returns the raw stored value, so the two bytes show the typed text was written as
  // UTF-8.
  EXPECT_EQ(GetIniValue("Settings", "Path", "", SettingsFile()), "/films/\xc3\xa4.swf");
}

// ---- "File in directory" ----

struct DirectoryCase {
  // Path text and box state before a click on Check1, and the text and path box focus expected
  // after it.
  const char* name;
  const char* pathText;
  bool startsChecked;
  const char* expectedText;
  bool focusesPath;
};

const DirectoryCase kDirectoryCases[] = {
    // name                 path text     starts checked  expected text   path box gets focus
    {"RootIsEmptied",       "C:\\",       false,          "",             true},
    {"OtherPathStays",      "C:\\films",  false,          "C:\\films",    false},
    {"FileNameStays",       "intro.swf",  false,          "intro.swf",    false},
    {"LowerCaseRootStays",  "c:\\",       false,          "c:\\",         false},
    {"RootWithBlankStays",  "C:\\ ",      false,          "C:\\ ",        false},
    {"UncheckingKeepsRoot", "C:\\",       true,           "C:\\",         false},
};

class Form1Directory : public Form1Test, public ::testing::WithParamInterface<DirectoryCase> {};

TEST_P(Form1Directory, CheckingTheBoxClearsOnlyTheDriveRoot) {
  const DirectoryCase& c = GetParam();
  config::Form1 window(SettingsFile());
  Form1Controls controls(window);
  // The window is shown and made active so focus changes are real and hasFocus can be checked.
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  controls.Text1->setText(c.pathText);
  controls.Check1->setChecked(c.startsChecked);
  // Focus starts on Command1 so the path box has none before the click.
  controls.Command1->setFocus();

  QTest::mouseClick(controls.Check1, Qt::LeftButton);
  EXPECT_EQ(controls.Check1->isChecked(), !c.startsChecked);
  EXPECT_EQ(controls.Text1->text(), c.expectedText);
  EXPECT_EQ(controls.Text1->hasFocus(), c.focusesPath);
}

INSTANTIATE_TEST_SUITE_P(Cases, Form1Directory, ::testing::ValuesIn(kDirectoryCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(Form1Test, ADirectoryReadFromTheFileDoesNotClearThePath) {
  // Setting the box from the file at start does not run the clearing that a click does.
  folder.write("settings.inf", "[Settings]\nPath=C:\\\nDirectory=Yes\n");
  config::Form1 window(SettingsFile());
  Form1Controls controls(window);
  EXPECT_TRUE(controls.Check1->isChecked());
  EXPECT_EQ(controls.Text1->text(), "C:\\");
}

// ---- "Select color" ----

struct ColorCase {
  // Optional starting colour for the file, the dialog answers in order, and the swatch number and
  // painted colour expected after them.
  const char* name;
  std::optional<std::uint32_t> colorInFile;
  std::vector<std::optional<std::uint32_t>> answers;  // nullopt cancels the dialog
  std::uint32_t expected;
  QColor shown;
};

// An answer that accepts the colour the dialog was shown with instead of a chosen number; the
// cases below show it keeps the swatch.
constexpr platform::ColorNumber kOk = platform::RecordingDesktop::kAcceptShownColor;

// Numbers hold red in the low byte: 255 paints QColor(255, 0, 0), and 16711680, which is 255
// shifted left by 16, paints blue.
const ColorCase kColorCases[] = {
    // name                        colour in file  dialog answers           swatch    as shown
    {"RedChosen",                  std::nullopt,   {255u},                  255u,     QColor(255, 0, 0)},
    {"BlueChosenOverFileColour",   65280u,         {16711680u},             16711680u, QColor(0, 0, 255)},
    {"WhiteChosen",                std::nullopt,   {16777215u},             16777215u, QColor(255, 255, 255)},
    {"CancelKeepsTheFileColour",   65280u,         {std::nullopt},          65280u,   QColor(0, 255, 0)},
    {"CancelKeepsTheLastChoice",   std::nullopt,   {4210752u, std::nullopt}, 4210752u, QColor(64, 64, 64)},
    {"CancelAtFirstUseKeepsBlack", std::nullopt,   {std::nullopt},          0u,       QColor(0, 0, 0)},
    {"OkAtOnceKeepsTheFileColour", 65280u,         {kOk},                   65280u,   QColor(0, 255, 0)},
    {"OkAfterAChoiceKeepsIt",      65280u,         {255u, kOk},             255u,     QColor(255, 0, 0)},
};

class Form1Color : public Form1Test, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(Form1Color, TheSwatchTakesOnlyAChosenColourAndItIsWritten) {
  const ColorCase& c = GetParam();
  // Without a colour in the case no file is written, so the window starts from colour 0.
  if (c.colorInFile) folder.write("settings.inf", "[Settings]\nColor=" + std::to_string(*c.colorInFile) + "\n");
  config::Form1 window(SettingsFile());
  Form1Controls controls(window);
  for (const auto& answer : c.answers) {
    // Each answer is queued before its click, so every dialog opened takes one answer.
    desktop->colorAnswers.push_back(answer);
    QTest::mouseClick(controls.Command3, Qt::LeftButton);
  }
  // One dialog per click; a cancelled dialog still counts.
  EXPECT_EQ(desktop->colorDialogCount, static_cast<int>(c.answers.size()));
  // The first dialog starts from the swatch the file gave.
  ASSERT_FALSE(desktop->colorDialogStartColors.isEmpty());
  // Only the first dialog's start colour is checked: the file's colour, or 0 when the file had
  // none.
  EXPECT_EQ(desktop->colorDialogStartColors.front(), c.colorInFile.value_or(0u));
  EXPECT_EQ(controls.Picture1->color(), c.expected);
  EXPECT_EQ(controls.Picture1->palette().color(QPalette::Window), c.shown);

  QTest::mouseClick(controls.Command1, Qt::LeftButton);
  // The written Color is the swatch number in decimal, whether it came from the file, a choice or
  // a cancel.
  EXPECT_EQ(GetIniValue("Settings", "Color", "", SettingsFile()), std::to_string(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, Form1Color, ::testing::ValuesIn(kColorCases),
                         [](const auto& test) { return std::string(test.param.name); });

// ---- "Write file" ----

TEST_F(Form1Test, WritingTwiceKeepsOneLinePerKey) {
  config::Form1 window(SettingsFile());
  Form1Controls controls(window);
  QTest::mouseClick(controls.Command1, Qt::LeftButton);
  // A second write with nothing changed gives the same text, not repeated keys.
  QTest::mouseClick(controls.Command1, Qt::LeftButton);
  EXPECT_EQ(Written(), kDefaultFile);

  // Changes made between two writes replace the values in their lines.
  QTest::mouseClick(controls.Check3, Qt::LeftButton);
  QTest::mouseClick(controls.Option2, Qt::LeftButton);
  // Quality changes while SetQuality stays No, and the Quality line is written anyway.
  controls.Quality->setCurrentIndex(controls.Quality->findText("Bad"));
  QTest::mouseClick(controls.Command1, Qt::LeftButton);
  EXPECT_EQ(Written(),
            "[Settings]\nPath=C:\\\nDirectory=No\nPlayStartUp=Yes\nRepeat=Yes\nMenu=Yes\nSetQuality=No\n"
            "Quality=Bad\nWindow=Fullscreen\nColor=0\n");
}

TEST_F(Form1Test, WritingKeepsOtherSectionsAndComments) {
  // Comments, other sections and unknown keys stay in place; the keys that are missing are
  // appended after the last line of [Settings], here after Extra.
  folder.write("settings.inf", "; made by hand\n[Other]\nA=1\n[Settings]\nPath=a.swf\nExtra=kept\n");
  config::Form1 window(SettingsFile());
  QTest::mouseClick(Form1Controls(window).Command1, Qt::LeftButton);
  EXPECT_EQ(Written(),
            "; made by hand\n[Other]\nA=1\n[Settings]\nPath=a.swf\nExtra=kept\nDirectory=No\nPlayStartUp=Yes\n"
            "Repeat=No\nMenu=Yes\nSetQuality=No\nQuality=Good\nWindow=Normal\nColor=0\n");
}

TEST_F(Form1Test, WritesTheCheckedBoxesAsYes) {
  config::Form1 window(SettingsFile());
  Form1Controls controls(window);
  // One click flips each box from its initial state: Directory, Repeat and SetQuality become Yes,
  // while PlayStartUp and Menu, which start checked, become No.
  for (QCheckBox* box : {controls.Check1, controls.Check2, controls.Check3, controls.Check4, controls.Check5})
    QTest::mouseClick(box, Qt::LeftButton);
  QTest::mouseClick(controls.Command1, Qt::LeftButton);
  // Reading starts from FilmSettings{}, so each flipped value must have come from the written
  // file.
  const FilmSettings written = config::ReadFilmSettings(SettingsFile(), FilmSettings{});
  EXPECT_TRUE(written.directory);
  EXPECT_FALSE(written.playStartUp);
  EXPECT_TRUE(written.repeat);
  EXPECT_FALSE(written.menu);
  EXPECT_TRUE(written.setQuality);
}

// A setup in which writing settings.inf must fail: old file content if any, the mode given to that
// file, and the mode given to the folder.
struct FailedWriteCase {
  const char* name;
  std::optional<std::string> oldContent;  // nullopt: no file yet
  std::filesystem::perms fileMode;
  std::filesystem::perms folderMode;
};

// 0555 lets the folder be listed and entered but not written, so no file can be created or
// replaced in it.
constexpr auto kReadOnlyFolder = std::filesystem::perms(0555);
constexpr auto kOpenFolder = std::filesystem::perms(0777);

// UnreadableFile keeps the folder open but gives the existing file no permission bits at all.
const FailedWriteCase kFailedWrites[] = {
    // name                    old content                        file mode                        folder mode
    {"ReadOnlyFolder",         "[Settings]\nPath=old.swf\nRepeat=Yes\n", std::filesystem::perms(0644), kReadOnlyFolder},
    {"ReadOnlyFolderNoFile",   std::nullopt,                      std::filesystem::perms(0644),    kReadOnlyFolder},
    {"UnreadableFile",         "[Settings]\nPath=old.swf\n",      std::filesystem::perms::none,    kOpenFolder},
};

class Form1FailedWrite : public Form1Test, public ::testing::WithParamInterface<FailedWriteCase> {};

TEST_P(Form1FailedWrite, WarnsAndLeavesTheOldFileIntact) {
  const FailedWriteCase& c = GetParam();
  if (c.oldContent) {
    folder.write("settings.inf", *c.oldContent);
    // The file mode is applied only when a file exists; ReadOnlyFolderNoFile leaves the folder
    // empty.
    std::filesystem::permissions(SettingsFile(), c.fileMode);
  }
  std::filesystem::permissions(folder.path(), c.folderMode);
  {
    // Permission bits do not bind a privileged process; the window is created, used and destroyed
    // within this ScopedUnprivileged scope.
    testsupport::ScopedUnprivileged unprivileged;
    config::Form1 window(SettingsFile());
    Form1Controls controls(window);
    // Check3 is clicked so a write that got through would differ from the old content.
    QTest::mouseClick(controls.Check3, Qt::LeftButton);
    QTest::mouseClick(controls.Command1, Qt::LeftButton);
  }
  // Owner rights are added back to the folder so the checks below can read it and the temporary
  // folder can be removed.
  std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add);

  // Exactly one warning is expected, with an exclamation icon, the window's title and the file's
  // path in its text, and the program keeps running.
  ASSERT_EQ(desktop->messages.size(), 1);
  const platform::RecordingDesktop::Message& message = desktop->messages.constFirst();
  EXPECT_EQ(message.icon, platform::MessageIcon::Exclamation);
  EXPECT_EQ(message.title, "Plyvanto Configurator");
  EXPECT_TRUE(message.text.contains(QString::fromStdString(SettingsFile()))) << message.text.toStdString();
  EXPECT_EQ(desktop->endCount, 0);

  if (c.oldContent) {
    EXPECT_EQ(Written(), *c.oldContent);
  } else {
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
  }
  // Nothing half-written is left behind in the folder.
  const auto entries = std::distance(std::filesystem::directory_iterator(folder.path()), {});
  EXPECT_EQ(entries, c.oldContent ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Form1FailedWrite, ::testing::ValuesIn(kFailedWrites),
                         [](const auto& test) { return std::string(test.param.name); });

// ---- Leaving ----

TEST_F(Form1Test, CloseEndsTheProgramWithoutWriting) {
  config::Form1 window(SettingsFile());
  window.show();
  QTest::mouseClick(Form1Controls(window).Command2, Qt::LeftButton);
  // endCount counts the program ends the recording desktop caught; Close ends once and creates no
  // file.
  EXPECT_EQ(desktop->endCount, 1);
  EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
}

TEST_F(Form1Test, TheCloseBoxEndsTheProgramWithoutWriting) {
  config::Form1 window(SettingsFile());
  window.show();
  // close() returning true means the close was accepted; it still ends the program once and writes
  // nothing.
  EXPECT_TRUE(window.close());
  EXPECT_EQ(desktop->endCount, 1);
  EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
}

}  // namespace
