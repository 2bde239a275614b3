#pragma once
// What the two film tools share: a fixed dialog window with a picture at the
// left and pages at the right that follow one another. Each page is a framed
// group with its own buttons; a later page is shown above the earlier ones.
//
// The window acts as a modal dialog although it is shown non-modal: while it
// is open the player window is disabled. It is no child of the player window
// (a child would be disabled along with it) but its transient, which keeps it
// above the player and out of the task bar.
#include <QPointer>
#include <QRect>
#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;

namespace player::tools {

class WizardWindow : public QWidget {
  Q_OBJECT

 public:
  WizardWindow(QWidget& mainWindow, const QString& name, const QString& title);

  // Disables the player window and shows this one, centred on the screen the
  // first time.
  void OpenWizard();

 protected:
  // A page at the pages' place, hidden, with its caption.
  QGroupBox* AddPage(const char* name, const QString& caption);
  // A page's controls, placed in twips within the page.
  static QPushButton* AddButton(QWidget* page, const char* name, const QString& text, const QRect& twips);
  static QLabel* AddLabel(QWidget* page, const char* name, const QString& text, const QRect& twips);
  // Shows `page` above the pages shown already.
  static void ShowPage(QGroupBox* page);

  // Hides the window and gives the player window back, enabled and with the focus.
  void LeaveWizard();
  // The close box: the player window is enabled again (the focus stays where
  // the system puts it), and the registry discards this window.
  void closeEvent(QCloseEvent* event) override;

 private:
  QPointer<QWidget> mainWindow_;
  bool placed_ = false;
};

}  // namespace player::tools
