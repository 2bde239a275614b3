#pragma once
// The runtime maker: a three-page wizard that makes a film runtime, a folder
// in which the player plays one film at start with fixed settings.
// Welcome -> path (the target folder, and "Configurate file" to start the
// configurator on the program folder's settings.inf) -> Done ("&Make
// runtime...", which copies the files and closes the wizard). The two action
// buttons work only when the configurator and settings.inf were in the program
// folder when the window was made. Every "&Cancel" hides the window and returns
// it to the Welcome page, keeping the typed path; the close box discards it.
// The player window is disabled while it is open.
#include <QString>
#include <string>

#include "player/tools/WizardWindow.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace player::tools {

inline const QString kRuntimeTitle = QStringLiteral("Make file runtime");

class frmRuntime : public WizardWindow {
  Q_OBJECT

 public:
  static constexpr bool kWithoutLoadStep = true;

  // The target starts as the user's desktop folder.
  frmRuntime(QWidget& mainWindow, std::string programFolder);

  void Command8_Click();  // "Continu&e..." on Welcome
  void Command3_Click();  // "Configurate file"
  void Command5_Click();  // "Continu&e..." on the path page
  void Command1_Click();  // "&Make runtime..."
  void Cancel_Click();    // Command7, Command4 and Command6

 private:
  // Hides the later pages, so that the next opening starts on Welcome.
  void BackToWelcome();

  std::string programFolder_;
  QGroupBox* Frame1_;
  QGroupBox* Frame2_;
  QGroupBox* Frame4_;
  QLineEdit* PathTXT_;
  QLabel* Vpath_;
  QLabel* filmNote_;
};

}  // namespace player::tools
