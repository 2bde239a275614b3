/*
 * Checks how ClassifyCommand sorts a command line into OpenAddress, OpenFileManager, RunProgram or
 * Refuse. After "explorer", a web address or an existing local folder or file opens; nothing more
 * opens the file manager; anything else is refused. Other lines run only when the whole line names
 * an existing executable file. Files are made in a fresh TempFolder and given mode bits with
 * chmod.
 */
#include "platform/StartCommand.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/TempFolder.h"

namespace {

using platform::ClassifyCommand;
using Kind = platform::StartAction::Kind;
using testsupport::TempFolder;

TEST(StartCommand, ExplorerOpensWebAddresses) {
  // The last line shows that the program word ignores case and that extra and trailing blanks are
  // tolerated.
  for (const char* line : {"explorer.exe http://example.org/a.htm", "explorer https://example.org", "EXPLORER.EXE  http://x.org/ "}) {
    const auto action = ClassifyCommand(line);
    EXPECT_EQ(action.kind, Kind::OpenAddress) << line;
    EXPECT_TRUE(action.address.scheme().startsWith("http")) << line;
  }
  EXPECT_EQ(ClassifyCommand("explorer").kind, Kind::OpenFileManager);
  // Trailing blanks alone still count as no argument.
  EXPECT_EQ(ClassifyCommand("explorer.exe   ").kind, Kind::OpenFileManager);
}

TEST(StartCommand, ExplorerOpensFoldersAndDocumentsButNeverRunsCommands) {
  TempFolder folder;
  const std::string page = folder.write("help/INDEX.HTM", "<html></html>");
  // Made executable so that its refusal below shows explorer never runs a program, even a runnable
  // one.
  const std::string script = folder.write("run.sh", "#!/bin/sh\n");
  ::chmod(script.c_str(), 0755);

  EXPECT_EQ(ClassifyCommand(QString::fromStdString("explorer " + folder.path())).kind, Kind::OpenAddress);
  const auto help = ClassifyCommand(QString::fromStdString("explorer " + page));
  EXPECT_EQ(help.kind, Kind::OpenAddress);
  EXPECT_TRUE(help.address.isLocalFile());
  EXPECT_EQ(ClassifyCommand(QString::fromStdString("explorer file://" + page)).kind, Kind::OpenAddress);
  // A name in another letter case opens the file as it is named on disk.
  for (const std::string& named : {folder.path() + "/HELP/index.htm", "file://" + folder.path() + "/Help/Index.Htm"}) {
    // Each differently cased name must resolve to `page`, the file's spelling on disk.
    const auto other = ClassifyCommand(QString::fromStdString("explorer " + named));
    EXPECT_EQ(other.kind, Kind::OpenAddress) << named;
    EXPECT_EQ(other.address.toLocalFile().toStdString(), page) << named;
  }

  // Refused are a script by path or file address, a javascript address, plain words, a missing
  // path and an ftp address.
  for (std::string line : {"explorer " + script, "explorer file://" + script, std::string("explorer javascript:alert(1)"),
                           std::string("explorer rm -rf /"), std::string("explorer /no/such/thing"),
                           std::string("explorer ftp://example.org/x")})
    EXPECT_EQ(ClassifyCommand(QString::fromStdString(line)).kind, Kind::Refuse) << line;
}

TEST(StartCommand, ProgramsStartOnlyWhenTheyAreExecutableFiles) {
  TempFolder folder;
  // The blank in the folder name checks that a whole line is taken as the program path, not split
  // into arguments.
  const std::string program = folder.write("with blank/needplayer", "#!/bin/sh\n");
  ::chmod(program.c_str(), 0755);
  const std::string plain = folder.write("config", "not a program");

  const auto whole = ClassifyCommand(QString::fromStdString(program));
  EXPECT_EQ(whole.kind, Kind::RunProgram);
  EXPECT_EQ(whole.program.toStdString(), program);
  EXPECT_TRUE(whole.arguments.isEmpty());

  EXPECT_EQ(ClassifyCommand(QString::fromStdString(plain)).kind, Kind::Refuse);
  EXPECT_EQ(ClassifyCommand("sh -c true").kind, Kind::Refuse);  // the PATH is not searched
  // An empty line is refused.
  EXPECT_EQ(ClassifyCommand("").kind, Kind::Refuse);
}

}  // namespace
