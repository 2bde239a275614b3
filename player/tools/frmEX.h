#pragma once
// The EXE extractor: a three-page wizard that takes the film out of a
// projector (a player program with a film appended) and writes it as a film
// file beside it. Welcome -> Select (drive, folder and file lists) -> Done
// ("&Extract..."); there is no way back. Every "&Cancel" hides the window and
// returns it to the Welcome page, keeping the lists where they were; the close
// box discards it. The player window is disabled while it is open.
#include <QString>

#include "player/tools/WizardWindow.h"

class QComboBox;
class QGroupBox;
class QLabel;

namespace player::tools {

class DriveList;
class FileList;
class FolderList;

inline const QString kExtractorTitle = QStringLiteral("EXE Extractor");
inline const QString kProjectorPattern = QStringLiteral("*.exe");
inline const QString kAllFilesPattern = QStringLiteral("*");

class frmEX : public WizardWindow {
  Q_OBJECT

 public:
  static constexpr bool kWithoutLoadStep = true;

  // The lists start at the process's current folder.
  explicit frmEX(QWidget& mainWindow);

  void Command4_Click();  // "&Continu&e..." on Welcome
  void Command5_Click();  // "Continu&e..." on Select
  void Command1_Click();  // "&Extract..." on Done
  void Cancel_Click();    // Command3, Command6 and Command7

 private:
  void Drive1_Change();
  void Dir1_Change();
  void File1_Click();

  QGroupBox* Frame1_;
  QGroupBox* Frame3_;
  QGroupBox* Frame4_;
  DriveList* Drive1_;
  FolderList* Dir1_;
  FileList* File1_;
  QComboBox* fileTypes_;
  QLabel* Label1_;
};

}  // namespace player::tools
