/*
 * Builds the EXE extractor's three pages in twips, wires their buttons and lists together, and
 * then points the lists at the current folder. The drive, folder and file lists drive one another
 * through signals. A new drive sets the folder, a new folder updates the drive shown and refills
 * the file list, and a selection puts the file name on the Done page. The Continue buttons only
 * stack the next page, and the Extract button runs the extraction on the selected file and reports
 * its outcome in a message box. All three Cancel buttons share one handler.
 */
#include "player/tools/frmEX.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "platform/Desktop.h"
#include "platform/WindowTwips.h"
#include "player/tools/EmbeddedFilm.h"
#include "player/tools/FolderLists.h"

namespace player::tools {
namespace {

// Title of the extraction result box; the empty-selection warning in Command5_Click uses its own
// title instead.
const QString kProgramTitle = QStringLiteral("Plyvanto");

}  // namespace

frmEX::frmEX(QWidget& mainWindow) : WizardWindow(mainWindow, QStringLiteral("frmEX"), kExtractorTitle) {
  // Welcome.
  Frame1_ = AddPage("Frame1", QStringLiteral("Welcome"));
  AddLabel(Frame1_, "Label3", QStringLiteral("Welcome to Plyvanto EXE Extractor!"), {120, 240, 4335, 255});
  // Taller than drawn (375), so that all its lines fit in this platform's font.
  AddLabel(Frame1_, "Label4",
           QStringLiteral("This tools extracts a flash film, that is saved in an executable, so that it can be "
                          "modifed or used for Plyvanto."),
           {120, 600, 4335, 1095});
  QPushButton* Command3 = AddButton(Frame1_, "Command3", QStringLiteral("&Cancel"), {120, 1800, 1215, 375});
  QPushButton* Command4 = AddButton(Frame1_, "Command4", QStringLiteral("&Continu&e..."), {3240, 1800, 1215, 375});

  // Select: the drive and the file type above the folder and the file list.
  Frame3_ = AddPage("Frame3", QStringLiteral("Select executable file"));
  AddLabel(Frame3_, "Label5", QStringLiteral("Please select the executable file, that should be extracted."),
           {120, 240, 4335, 420});
  Drive1_ = new DriveList(Frame3_);
  Drive1_->setObjectName(QStringLiteral("Drive1"));
  platform::PlaceInTwips(Drive1_, 120, 675, 2175, 315);
  Dir1_ = new FolderList(Frame3_);
  Dir1_->setObjectName(QStringLiteral("Dir1"));
  platform::PlaceInTwips(Dir1_, 120, 1035, 2175, 690);
  // Projectors of other systems carry no ".exe": all files may be listed too.
  fileTypes_ = new QComboBox(Frame3_);
  fileTypes_->setObjectName(QStringLiteral("FileTypes"));
  // Each item carries its pattern as item data, which the combo's lambda hands on to File1_.
  fileTypes_->addItem(QStringLiteral("Programs (*.exe)"), kProjectorPattern);
  fileTypes_->addItem(QStringLiteral("All files (*)"), kAllFilesPattern);
  platform::PlaceInTwips(fileTypes_, 2400, 675, 2055, 315);
  File1_ = new FileList(Frame3_);
  File1_->setObjectName(QStringLiteral("File1"));
  // The combo's lambda runs only on a change, so the list needs the first item's pattern set here
  // to match what the combo shows.
  File1_->setPattern(kProjectorPattern);
  platform::PlaceInTwips(File1_, 2400, 1035, 2055, 690);
  QPushButton* Command6 = AddButton(Frame3_, "Command6", QStringLiteral("&Cancel"), {120, 1800, 1215, 375});
  QPushButton* Command5 = AddButton(Frame3_, "Command5", QStringLiteral("Continu&e..."), {3240, 1800, 1215, 375});

  // Done.
  Frame4_ = AddPage("Frame4", QStringLiteral("Done"));
  AddLabel(Frame4_, "Label6",
           QStringLiteral("You selected the extracting file, click at 'Extract' to extract the file."),
           {120, 240, 4335, 495});
  // Wider than drawn (735), so that the caption fits this platform's font.
  AddLabel(Frame4_, "Label7", QStringLiteral("Filename:"), {120, 840, 855, 255});
  Label1_ = AddLabel(Frame4_, "Label1", QString(), {1020, 840, 3435, 255});
  Label1_->setWordWrap(false);
  QPushButton* Command7 = AddButton(Frame4_, "Command7", QStringLiteral("&Cancel"), {120, 1800, 1215, 375});
  QPushButton* Command1 = AddButton(Frame4_, "Command1", QStringLiteral("&Extract..."), {3240, 1800, 1215, 375});

  // AddPage leaves every page hidden, so only Welcome is visible at first; ShowPage later stacks
  // the others above it.
  Frame1_->show();

  connect(Command4, &QPushButton::clicked, this, &frmEX::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &frmEX::Command5_Click);
  connect(Command1, &QPushButton::clicked, this, &frmEX::Command1_Click);
  for (QPushButton* cancel : {Command3, Command6, Command7}) {
    connect(cancel, &QPushButton::clicked, this, &frmEX::Cancel_Click);
  }
  connect(Drive1_, &DriveList::driveChanged, this, &frmEX::Drive1_Change);
  connect(Dir1_, &FolderList::pathChanged, this, &frmEX::Dir1_Change);
  connect(File1_, &QListWidget::itemSelectionChanged, this, &frmEX::File1_Click);
  connect(fileTypes_, &QComboBox::currentIndexChanged, this,
          [this] { File1_->setPattern(fileTypes_->currentData().toString()); });

  // This is set after the connections so that pathChanged already reaches Dir1_Change, which fills
  // the drive and file lists for this first folder.
  Dir1_->setPath(QDir::currentPath());
}

// Jumps the folder list to the chosen drive; its pathChanged then refills the file list through
// Dir1_Change.
void frmEX::Drive1_Change() { Dir1_->setPath(Drive1_->drive()); }

void frmEX::Dir1_Change() {
  // Keeps the drive list on the drive of a folder chosen in the folder list.
  Drive1_->showDriveOf(Dir1_->path());
  File1_->setFolder(Dir1_->path());
}

// Runs on every selection change, so the Done page names the file now selected.
void frmEX::File1_Click() { Label1_->setText(File1_->fileName()); }

void frmEX::Command4_Click() { ShowPage(Frame3_); }

void frmEX::Command5_Click() {
  const QString name = File1_->fileName();
  // Both an empty name and a single blank count as no selection, and the wizard stays on Select.
  if (name.isEmpty() || name == QStringLiteral(" ")) {
    platform::desktop().ShowMessage(QStringLiteral("You didn't select a file!"), platform::MessageIcon::Exclamation,
                                    QStringLiteral("Plyvanto Extractor"));
    return;
  }
  ShowPage(Frame4_);
}

void frmEX::Command1_Click() {
  const QString name = File1_->fileName();
  const ExtractionReport report = ExtractEmbeddedFilm(File1_->folder(), name);
  const ExtractionMessage message = DescribeExtraction(report, name);
  platform::desktop().ShowMessage(message.text, message.icon, kProgramTitle);
  // A new film file belongs in the list when all files are shown.
  if (report.outcome == ExtractionOutcome::Extracted) {
    // Reloads the current folder, then finds the source file again by its exact name and makes it
    // current, so the selection and Label1_ go on naming the file that was extracted from.
    File1_->setFolder(File1_->folder());
    const QList<QListWidgetItem*> same = File1_->findItems(name, Qt::MatchExactly);
    if (!same.isEmpty()) File1_->setCurrentItem(same.constFirst());
  }
}

void frmEX::Cancel_Click() {
  // Only the later pages are hidden, so Frame1_ is on top the next time the window opens; the
  // lists keep their folder and selection.
  Frame3_->hide();
  Frame4_->hide();
  LeaveWizard();
}

}  // namespace player::tools
