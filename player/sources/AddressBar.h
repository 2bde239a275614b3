#pragma once
// The address bar `BarLeft`: a panel over the top left corner of the film area
// with the history of the films played in this run. Its timer looks at the film
// control's Movie every two seconds, shown or not; each film that another one
// replaced is added to the visible list `List2`, where a click plays it again.
// The menu item "Show adress &bar" (`mbar`) shows and hides the bar.
//
// The history lives only in memory. The first change adds an empty entry (the
// address seen before any film), and the film playing now is listed only once
// another one replaces it.
#include <QFrame>
#include <QString>

class QAction;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace flash {
class FlashControl;
}

namespace player::sources {

class AddressBar : public QFrame {
  Q_OBJECT

 public:
  // `player` is the main window's film control and `menuItem` its menu item
  // `mbar`; the bar takes over the item's check mark and its triggered signal.
  AddressBar(flash::FlashControl& player, QAction& menuItem, QWidget* parent);

  // Switches the whole bar on or off (the "hidebar.pvo" marker at start, the
  // setup dialog). On: the panel and the menu item are enabled and the history
  // timer runs. Off: all three are off, the bar is hidden and the item unchecked.
  void setActive(bool active);
  bool isActive() const;

  // The interactive menu covers the film area while it is shown: the bar is
  // hidden and the menu item disabled, its check mark left as it was. When the
  // menu closes the item is enabled again, even for a bar that is switched off
  // (the item then does nothing).
  void suspendForInteractiveMenu();
  void resumeAfterInteractiveMenu();

  // The address read at the latest tick (`Text1`), "Text1" before the first one.
  // The film search starts from it.
  QString addressCopy() const;

  // Event handlers, public so that the main window and tests can run them.
  void mbar_Click();
  void CancelBTN_Click();
  void OpenBTN_Click();
  void List2_Click();
  void Timer2_Timer();

 private:
  // The address last seen by the timer: the selected entry of the hidden store
  // List1, empty before the first change.
  QString lastSeenAddress() const;
  // Whether the bar is switched on; a disabled main window does not count.
  bool switchedOn() const;
  QString selectedHistoryEntry() const;
  void setMenuChecked(bool checked);

  flash::FlashControl& player_;
  QAction& menuItem_;
  // The item's check mark as the bar keeps it; a click on a checkable item flips
  // the mark by itself, so the bar sets it again after every click.
  bool menuChecked_ = false;

  QListWidget* List2_;
  QPushButton* CancelBTN_;
  QPushButton* OpenBTN_;
  QListWidget* List1_;
  QLineEdit* Text1_;
  QTimer* Timer2_;
};

}  // namespace player::sources
