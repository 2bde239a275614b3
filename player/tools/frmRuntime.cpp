/*
 * Builds the runtime maker's three pages and decides, once, whether its two action buttons can be
 * used, from whether the configurator and the settings file sit in the program folder. The path
 * page's Continue copies the typed target into the Done page and asks MissingFilmNote for the red
 * warning there. Make runtime runs MakeFilmRuntime on the same typed text and shows
 * DescribeRuntime's message. Both Make runtime and every Cancel hide the later pages before
 * LeaveWizard, so each opening starts on Welcome.
 */
#include "player/tools/frmRuntime.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

#include "common/FileExist.h"
#include "common/FilmSettingsFile.h"
#include "common/Paths.h"
#include "platform/Desktop.h"
#include "platform/WindowTwips.h"
#include "player/tools/FilmRuntime.h"

namespace player::tools {
namespace {

const QString kProgramTitle = QStringLiteral("Plyvanto");

bool ProgramFolderHas(const std::string& programFolder, const std::string& name) {
  // The joined path is trimmed before the check, and only a result equal to kTrue counts as
  // present.
  return FileExist(common::Trim(common::JoinPath(programFolder, name))) == kTrue;
}

// Used both for the presence check and to build the path of the program that Command3_Click
// starts.
std::string ConfiguratorName() { return common::ProgramFileName("config.exe"); }

}  // namespace

frmRuntime::frmRuntime(QWidget& mainWindow, std::string programFolder)
    : WizardWindow(mainWindow, QStringLiteral("frmRuntime"), kRuntimeTitle), programFolder_(std::move(programFolder)) {
  // Welcome.
  Frame1_ = AddPage("Frame1", QStringLiteral("Welcome"));
  AddLabel(Frame1_, "Label6", QStringLiteral("Welcome to Plyvanto runtime!"), {120, 240, 4335, 255});
  AddLabel(Frame1_, "Label7", QStringLiteral("This tool creates a flash runtime with Plyvanto."),
           {120, 600, 4335, 495});
  QPushButton* Command7 = AddButton(Frame1_, "Command7", QStringLiteral("&Cancel"), {120, 1800, 1215, 375});
  QPushButton* Command8 = AddButton(Frame1_, "Command8", QStringLiteral("Continu&e..."), {3240, 1800, 1215, 375});

  // The path.
  Frame2_ = AddPage("Frame2", QStringLiteral("Set path to configuration file"));
  AddLabel(Frame2_, "Label4", QStringLiteral("Please enter the path, where the files should be saved in."),
           {120, 240, 4335, 495});
  // Filled only once, so later openings keep whatever was typed.
  PathTXT_ = new QLineEdit(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation), Frame2_);
  PathTXT_->setObjectName(QStringLiteral("PathTXT"));
  platform::PlaceInTwips(PathTXT_, 120, 840, 2895, 285);
  QPushButton* Command3 = AddButton(Frame2_, "Command3", QStringLiteral("Configurate file"), {120, 1200, 1455, 375});
  QPushButton* Command4 = AddButton(Frame2_, "Command4", QStringLiteral("&Cancel"), {120, 1800, 1215, 375});
  QPushButton* Command5 = AddButton(Frame2_, "Command5", QStringLiteral("Continu&e..."), {3240, 1800, 1215, 375});

  // Done: the target, what will be copied there, and a warning about the film.
  Frame4_ = AddPage("Frame4", QStringLiteral("Done"));
  AddLabel(Frame4_, "Label8",
           QStringLiteral("All settings are done now, click at 'Make runtime' to copy the runtime files."),
           {120, 240, 4335, 495});
  AddLabel(Frame4_, "Label1", QStringLiteral("Path:"), {120, 720, 495, 255});
  // Placeholder until Command5_Click puts the typed target here.
  Vpath_ = AddLabel(Frame4_, "Vpath", QStringLiteral("Unkown"), {600, 720, 3855, 255});
  Vpath_->setWordWrap(false);
  // The list of copied files is fixed when the window is made.
  AddLabel(Frame4_, "Files", QStringLiteral("Files: ") + RuntimeFiles().join(QStringLiteral(", ")),
           {120, 960, 4335, 420});
  // Empty until Command5_Click fills it for the target typed at that moment; the palette makes its
  // text dark red.
  filmNote_ = AddLabel(Frame4_, "FilmNote", QString(), {120, 1380, 4335, 405});
  QPalette warning = filmNote_->palette();
  warning.setColor(QPalette::WindowText, QColor(160, 0, 0));
  filmNote_->setPalette(warning);
  QPushButton* Command6 = AddButton(Frame4_, "Command6", QStringLiteral("&Cancel"), {120, 1800, 1215, 375});
  // Wider than drawn (1335, from 3120), so that the caption fits this platform's font.
  QPushButton* Command1 = AddButton(Frame4_, "Command1", QStringLiteral("&Make runtime..."), {2940, 1800, 1515, 375});

  Frame1_->show();

  // Decided once, when the window is made.
  const bool ready = ProgramFolderHas(programFolder_, ConfiguratorName()) &&
                     ProgramFolderHas(programFolder_, common::filmsettings::kFileName);
  Command3->setEnabled(ready);
  Command1->setEnabled(ready);

  connect(Command8, &QPushButton::clicked, this, &frmRuntime::Command8_Click);
  connect(Command3, &QPushButton::clicked, this, &frmRuntime::Command3_Click);
  connect(Command5, &QPushButton::clicked, this, &frmRuntime::Command5_Click);
  connect(Command1, &QPushButton::clicked, this, &frmRuntime::Command1_Click);
  for (QPushButton* cancel : {Command7, Command4, Command6}) {
    connect(cancel, &QPushButton::clicked, this, &frmRuntime::Cancel_Click);
  }
}

void frmRuntime::Command8_Click() { ShowPage(Frame2_); }

void frmRuntime::Command3_Click() {
  // Checked again at the click, since the configurator may have gone after the button was enabled;
  // in that case the click does nothing.
  if (!ProgramFolderHas(programFolder_, ConfiguratorName())) return;
  platform::desktop().StartProgram(QString::fromStdString(common::JoinPath(programFolder_, ConfiguratorName())));
}

void frmRuntime::Command5_Click() {
  // The path is taken as typed, and no check of the folder is made before the Done page shows.
  const QString target = PathTXT_->text();
  Vpath_->setText(target);
  filmNote_->setText(MissingFilmNote(programFolder_, target));
  ShowPage(Frame4_);
}

void frmRuntime::Command1_Click() {
  const QString target = PathTXT_->text();
  const RuntimeMessage message = DescribeRuntime(MakeFilmRuntime(programFolder_, target), target);
  platform::desktop().ShowMessage(message.text, message.icon, kProgramTitle);
  // The wizard closes after the message, whether the runtime was made or not.
  BackToWelcome();
  LeaveWizard();
}

void frmRuntime::Cancel_Click() {
  BackToWelcome();
  LeaveWizard();
}

void frmRuntime::BackToWelcome() {
  // Frame1_ is never hidden, so with these two gone it is the page on top.
  Frame2_->hide();
  Frame4_->hide();
}

}  // namespace player::tools
