// Making a film runtime: the files it receives, older copies replaced whole,
// and every failure named with nothing half-copied.
#include <gtest/gtest.h>

#include <QString>
#include <filesystem>
#include <functional>
#include <set>

#include "player/tools/FilmRuntime.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Unprivileged.h"

namespace {

namespace fs = std::filesystem;
using player::tools::MakeFilmRuntime;
using player::tools::RuntimeOutcome;
using player::tools::RuntimeReport;

// Every file under `root`, as paths relative to it.
std::set<std::string> FilesUnder(const std::string& root) {
  std::set<std::string> files;
  // Folders get a trailing "/" so that an empty folder still shows. The set is ordered, so
  // comparisons ignore the order of iteration.
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    files.insert(fs::relative(entry.path(), root).string() + (entry.is_directory() ? "/" : ""));
  }
  return files;
}

class FilmRuntimeTest : public testing::Test {
 protected:
  // Lays out a program folder: an executable player, the configurator, settings.inf and three
  // markers. The two non-empty files use distinct texts so a copy can be traced to its source.
  FilmRuntimeTest() {
    const std::string player = program.write("plyvanto", "the player program");
    // Mode 755. This is what lets the first test check that the exec bit arrives with the copy.
    fs::permissions(player, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    program.write("config", "the configurator");
    program.write("settings.inf", "[Settings]\nPath=film.swf\nDirectory=Yes\n");
    program.write("options/option.pvo", "template");
    program.write("options/mk.pvo", "");
    // It must not be copied: the expected file sets leave it out.
    program.write("options/debug.pvo", "");  // a marker of this installation only
  }

  // The target text is passed through as typed, so tests can give odd spellings and other paths.
  RuntimeReport Make(const QString& target) { return MakeFilmRuntime(program.path(), target); }
  RuntimeReport Make() { return Make(QString::fromStdString(target.path())); }
  QString Message(const RuntimeReport& report, const QString& target) {
    return player::tools::DescribeRuntime(report, target).text;
  }

 public:  // the failure table arranges them
  // Public because the lambdas of the failure table receive a FilmRuntimeTest& and reach these
  // folders from outside the class.
  testsupport::TempFolder program;
  testsupport::TempFolder target;
};

TEST_F(FilmRuntimeTest, CopiesThePlayerItsSettingsAndTheMarkersItNeeds) {
  const RuntimeReport report = Make();
  ASSERT_EQ(report.outcome, RuntimeOutcome::Made) << report.detail.toStdString();
  // The configurator and debug.pvo are left out; the player, the settings and the two other
  // markers arrive, with options/ created for them.
  EXPECT_EQ(FilesUnder(target.path()),
            (std::set<std::string>{"plyvanto", "settings.inf", "options/", "options/option.pvo", "options/mk.pvo"}));
  EXPECT_EQ(target.read("plyvanto"), "the player program");
  EXPECT_EQ(target.read("settings.inf"), program.read("settings.inf"));
  EXPECT_EQ(target.read("options/option.pvo"), "template");
  // The copied player keeps at least its owner's exec bit.
  EXPECT_NE(fs::status(target.file("plyvanto")).permissions() & fs::perms::owner_exec, fs::perms::none);
  const auto message = player::tools::DescribeRuntime(report, QString::fromStdString(target.path()));
  EXPECT_EQ(message.text, QStringLiteral("The film runtime is now in %1.").arg(QString::fromStdString(target.path())));
  EXPECT_EQ(message.icon, platform::MessageIcon::Information);
}

// Copies follow the letter case already in the target: OPTIONS/OPTION.PVO is overwritten under its
// own name, and mk.pvo lands in OPTIONS. The runtime's own film.swf is kept, and the 5000-byte
// settings.inf is replaced whole.
TEST_F(FilmRuntimeTest, ReplacesOlderCopiesWholeKeepingTheirNames) {
  target.write("settings.inf", std::string(5000, 'x'));
  target.write("OPTIONS/OPTION.PVO", "older and longer marker");
  target.write("film.swf", "the runtime's film");
  ASSERT_EQ(Make().outcome, RuntimeOutcome::Made);
  EXPECT_EQ(target.read("settings.inf"), program.read("settings.inf"));
  EXPECT_EQ(target.read("OPTIONS/OPTION.PVO"), "template");
  EXPECT_EQ(FilesUnder(target.path()), (std::set<std::string>{"plyvanto", "settings.inf", "film.swf", "OPTIONS/",
                                                              "OPTIONS/OPTION.PVO", "OPTIONS/mk.pvo"}));
}

TEST_F(FilmRuntimeTest, TargetTextMayUseBackslashesADriveAndATrailingSeparator) {
  // A path such as /tmp/x becomes C:\tmp\x\, with a drive, backslashes and a trailing separator
  // all added. It must still name the same folder.
  QString typed =
      QStringLiteral("C:") + QString::fromStdString(target.path()).replace('/', '\\') + QStringLiteral("\\");
  ASSERT_EQ(Make(typed).outcome, RuntimeOutcome::Made);
  EXPECT_EQ(target.read("settings.inf"), program.read("settings.inf"));
}

struct FailureCase {
  const char* name;
  std::function<void(FilmRuntimeTest&)> arrange;
  // A null function here makes the test use the target folder's own path.
  std::function<QString(FilmRuntimeTest&)> targetText;  // empty: the target folder
  RuntimeOutcome outcome;
  // The %1 is filled through QString::arg, and only the start of the message is compared, so any
  // detail after it may vary.
  const char* messageStart;  // %1: the target text
};
void PrintTo(const FailureCase& failure, std::ostream* out) { *out << failure.name; }

// The table's cases check the resources first (the configurator, settings, player and marker),
// then the target. One target names the program folder only through "options/..", so the check
// must work on resolved paths and not on the text.
class RuntimeFailures : public FilmRuntimeTest, public testing::WithParamInterface<FailureCase> {};

// clang-format off
const FailureCase kFailures[] = {
    {"ConfiguratorMissing", [](FilmRuntimeTest& t) { fs::remove(t.program.file("config")); }, {},
     RuntimeOutcome::ConfiguratorMissing, "The configurator (config) is missing from the program folder."},
    {"SettingsMissing", [](FilmRuntimeTest& t) { fs::remove(t.program.file("settings.inf")); }, {},
     RuntimeOutcome::SettingsMissing, "There is no settings.inf in the program folder"},
    {"PlayerMissing", [](FilmRuntimeTest& t) { fs::remove(t.program.file("plyvanto")); }, {},
     RuntimeOutcome::PlayerMissing, "The player program plyvanto is missing from the program folder."},
    {"MarkerMissing", [](FilmRuntimeTest& t) { fs::remove(t.program.file("options/mk.pvo")); }, {},
     RuntimeOutcome::MarkerMissing, "The player needs options/mk.pvo, which is missing"},
    {"TargetMissing", [](FilmRuntimeTest&) {},
     [](FilmRuntimeTest& t) { return QString::fromStdString(t.target.file("not here")); },
     RuntimeOutcome::TargetMissing, "The folder %1 does not exist."},
    {"TargetIsAFile", [](FilmRuntimeTest& t) { t.target.write("a file", ""); },
     [](FilmRuntimeTest& t) { return QString::fromStdString(t.target.file("a file")); },
     RuntimeOutcome::TargetMissing, "The folder %1 does not exist."},
    {"TargetIsTheProgramFolder", [](FilmRuntimeTest&) {},
     [](FilmRuntimeTest& t) { return QString::fromStdString(t.program.file("options/..")); },
     RuntimeOutcome::TargetIsProgramFolder, "%1 is the program folder itself"},
    {"OptionsIsAFileInTheTarget", [](FilmRuntimeTest& t) { t.target.write("options", "not a folder"); }, {},
     RuntimeOutcome::TargetUnwritable, "The runtime could not be written to %1: the folder options could not be made"},
};  // clang-format on

TEST_P(RuntimeFailures, NameTheProblemAndCopyNothing) {
  // Arranged first, then an older settings.inf is placed, so even a case that makes the target a
  // file still has a file to watch.
  GetParam().arrange(*this);
  target.write("settings.inf", "older settings");
  // A snapshot from before the call. Any file added, removed or changed by the failed run shows up
  // against it.
  const auto before = FilesUnder(target.path());
  const QString text = GetParam().targetText ? GetParam().targetText(*this) : QString::fromStdString(target.path());
  const RuntimeReport report = Make(text);
  EXPECT_EQ(report.outcome, GetParam().outcome);
  const QString message = Message(report, text);
  EXPECT_TRUE(message.startsWith(QString::fromLatin1(GetParam().messageStart).arg(text))) << message.toStdString();
  EXPECT_EQ(FilesUnder(target.path()), before);
  EXPECT_EQ(target.read("settings.inf"), "older settings");
}

INSTANTIATE_TEST_SUITE_P(Runtime, RuntimeFailures, testing::ValuesIn(kFailures),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(FilmRuntimeTest, WriteProtectedTargetCopiesNothing) {
  // Only the folder's write bits are taken, so the older file stays readable and must not be
  // touched.
  target.write("settings.inf", "older settings");
  fs::permissions(target.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  RuntimeReport report;
  {
    testsupport::ScopedUnprivileged nobody;
    report = Make();
  }
  EXPECT_EQ(report.outcome, RuntimeOutcome::TargetUnwritable);
  EXPECT_FALSE(report.detail.isEmpty());
  EXPECT_EQ(FilesUnder(target.path()), std::set<std::string>{"settings.inf"});
  EXPECT_EQ(target.read("settings.inf"), "older settings");
}

// The player and the settings could be written, the markers not: none of them arrives.
TEST_F(FilmRuntimeTest, FailureHalfWayLeavesEveryOlderFileAsItWas) {
  target.write("settings.inf", "older settings");
  target.write("options/option.pvo", "older marker");
  // The target gains others' write and search bits, so the unprivileged user can write there.
  // options keeps no write bits, so the player and settings could be written while the markers
  // cannot; none of them may arrive.
  fs::permissions(target.path(), fs::perms::others_write | fs::perms::others_exec, fs::perm_options::add);
  fs::permissions(target.file("options"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  RuntimeReport report;
  {
    testsupport::ScopedUnprivileged nobody;
    report = Make();
  }
  EXPECT_EQ(report.outcome, RuntimeOutcome::TargetUnwritable);
  EXPECT_EQ(FilesUnder(target.path()), (std::set<std::string>{"settings.inf", "options/", "options/option.pvo"}));
  EXPECT_EQ(target.read("settings.inf"), "older settings");
  EXPECT_EQ(target.read("options/option.pvo"), "older marker");
}

TEST_F(FilmRuntimeTest, MissingFilmNoteOnlyForAFilmOfTheRuntimeFolderThatIsNotThere) {
  const QString folder = QString::fromStdString(target.path());
  // With Directory=Yes and no film in the runtime folder, the note names film.swf.
  EXPECT_TRUE(player::tools::MissingFilmNote(program.path(), folder).contains(QStringLiteral("film.swf")));
  // FILM.SWF satisfies the lookup, so the letter case of the film's name does not matter.
  target.write("FILM.SWF", "film");
  EXPECT_TRUE(player::tools::MissingFilmNote(program.path(), folder).isEmpty());
  // Once the settings name a film outside the runtime folder with Directory=No, there is nothing
  // in the folder to check and no note.
  program.write("settings.inf", "[Settings]\nPath=/films/elsewhere.swf\nDirectory=No\n");
  EXPECT_TRUE(player::tools::MissingFilmNote(program.path(), folder).isEmpty());
}

}  // namespace
