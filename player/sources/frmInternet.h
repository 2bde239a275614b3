#pragma once
// The address dialog `frmInternet`: the user types the address of a film (a web
// address, a network path or any text the film control accepts) and plays it.
// It serves two openers with their own title and starting text ("Load from
// Internet" with "http://www.", "Load from LAN" with "localhost://").
//
// It acts as a modal dialog although it is shown non-modal: while it is shown
// the film is stopped and the main window is disabled. The text is not checked;
// it goes to the film control as typed. Enter and Escape mean nothing here.
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace flash {
class FlashControl;
}

namespace player::sources {

inline const QString kInternetTitle = QStringLiteral("Load from Internet");
inline const QString kInternetStartText = QStringLiteral("http://www.");
inline const QString kLanTitle = QStringLiteral("Load from LAN");
inline const QString kLanStartText = QStringLiteral("localhost://");

class frmInternet : public QWidget {
  Q_OBJECT

 public:
  static constexpr bool kWithoutLoadStep = true;

  // `mainWindow` is disabled while the dialog is shown; `player` is its film control.
  frmInternet(QWidget& mainWindow, flash::FlashControl& player);

  // The body of both openers: sets the title and the text; a shown dialog is
  // hidden again, otherwise the film stops and the dialog is shown.
  void OpenAddressDialog(const QString& title, const QString& startText);

  void OpenBTN_Click();
  void CancelBTN_Click();

 protected:
  // The close box resumes the film, as "&Cancel" does.
  void closeEvent(QCloseEvent* event) override;

 private:
  // Ends the dialog's hold on the main window: enables it and gives it the focus.
  void releaseMainWindow();

  QPointer<QWidget> mainWindow_;
  QPointer<flash::FlashControl> player_;
  QLabel* Label1_;
  QLineEdit* URLTXT_;
  QPushButton* CancelBTN_;
  QPushButton* OpenBTN_;
};

}  // namespace player::sources
