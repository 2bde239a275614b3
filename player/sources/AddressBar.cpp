/*
 * Builds the address bar: its edge pieces, the visible history List2, the Close and Open buttons,
 * the hidden store List1 and the address copy Text1, then starts the history timer. Each tick
 * reads the film control's Movie into Text1. When the address differs from List1's current entry,
 * the new address goes to List1 and becomes current, and the address it replaced goes to List2. A
 * selection in List2, or Open, passes the selected entry to setMovie. Open and Close also toggle
 * the bar through mbar_Click, which keeps the menu check mark in menuChecked_ so it matches
 * whether the bar is shown.
 */
#include "player/sources/AddressBar.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "flash/control/FlashControl.h"
#include "platform/WindowTwips.h"
#include "player/sources/BevelEdge.h"

namespace player::sources {

namespace {
constexpr int kHistoryIntervalMs = 2000;

BevelEdge* AddEdge(BevelEdge::Piece piece, const char* name, const QRect& place, QWidget* bar) {
  auto* edge = new BevelEdge(piece, bar);
  edge->setObjectName(QString::fromLatin1(name));
  edge->setGeometry(place);
  return edge;
}

QPushButton* AddButton(const char* name, const QString& caption, const QRect& place, QWidget* bar) {
  auto* button = new QPushButton(caption, bar);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(place);
  return button;
}
}  // namespace

AddressBar::AddressBar(flash::FlashControl& player, QAction& menuItem, QWidget* parent)
    : QFrame(parent), player_(player), menuItem_(menuItem) {
  setObjectName(QStringLiteral("BarLeft"));
  setFrameShape(QFrame::NoFrame);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Window);
  setGeometry(platform::TwipsRect(0, 0, 7070, 1500));

  // The edge pictures first: pictures lie below the lists and buttons.
  AddEdge(BevelEdge::Piece::LeftStrip, "Image15", platform::TwipsRect(0, 0, 105, 1965), this);
  AddEdge(BevelEdge::Piece::RightStrip, "Image18", platform::TwipsRect(6960, 0, 105, 1605), this);
  // Starts left of the panel and, like Image15's 1965-twip height, runs past the panel's edge; a
  // child widget is clipped to its parent, so only the part inside shows.
  AddEdge(BevelEdge::Piece::BottomStrip, "Image14", platform::TwipsRect(-240, 1395, 7275, 105), this);
  AddEdge(BevelEdge::Piece::BottomLeftCorner, "Image16", platform::TwipsRect(10, 1200, 270, 300), this);
  AddEdge(BevelEdge::Piece::BottomRightCorner, "Image17", platform::TwipsRect(6780, 1200, 270, 300), this);

  List2_ = new QListWidget(this);
  List2_->setObjectName(QStringLiteral("List2"));
  List2_->setGeometry(platform::TwipsRect(240, 120, 6375, 810));
  // One selected entry at most, in the order the films were replaced; selectedHistoryEntry reads
  // only the first selected item.
  List2_->setSelectionMode(QAbstractItemView::SingleSelection);
  List2_->setSortingEnabled(false);

  CancelBTN_ = AddButton("CancelBTN", tr("&Close"), platform::TwipsRect(4440, 960, 975, 375), this);
  OpenBTN_ = AddButton("OpenBTN", tr("&Open"), platform::TwipsRect(5640, 960, 975, 375), this);

  // The hidden store and the address copy lie below the panel's lower edge,
  // where they are never seen.
  List1_ = new QListWidget(this);
  List1_->setObjectName(QStringLiteral("List1"));
  List1_->setGeometry(platform::TwipsRect(1920, 1680, 855, 450));
  List1_->setEnabled(false);

  Text1_ = new QLineEdit(QStringLiteral("Text1"), this);
  Text1_->setObjectName(QStringLiteral("Text1"));
  Text1_->setGeometry(platform::TwipsRect(3120, 1800, 1815, 285));
  Text1_->setEnabled(false);

  Timer2_ = new QTimer(this);
  Timer2_->setObjectName(QStringLiteral("Timer2"));
  Timer2_->setInterval(kHistoryIntervalMs);

  // The item must be checkable before setMenuChecked can show a mark; the bar starts hidden with
  // the item unchecked.
  menuItem_.setCheckable(true);
  setMenuChecked(false);
  hide();

  connect(&menuItem_, &QAction::triggered, this, &AddressBar::mbar_Click);
  connect(CancelBTN_, &QPushButton::clicked, this, &AddressBar::CancelBTN_Click);
  connect(OpenBTN_, &QPushButton::clicked, this, &AddressBar::OpenBTN_Click);
  // A click and the arrow keys both change the selection; each change plays.
  connect(List2_, &QListWidget::itemSelectionChanged, this, &AddressBar::List2_Click);
  connect(Timer2_, &QTimer::timeout, this, &AddressBar::Timer2_Timer);

  // Started here, not when the bar is shown, so the history grows from the first tick.
  Timer2_->start();
}

void AddressBar::setActive(bool active) {
  setEnabled(active);
  menuItem_.setEnabled(active);
  if (active) {
    // QTimer::start on a running timer would restart its interval, so a running timer is left
    // alone.
    if (!Timer2_->isActive()) Timer2_->start();
    return;
  }
  Timer2_->stop();
  setMenuChecked(false);
  hide();
}

// All three must hold, so while the interactive menu has disabled the item the bar reports itself
// inactive even when it is switched on.
bool AddressBar::isActive() const { return switchedOn() && Timer2_->isActive() && menuItem_.isEnabled(); }

void AddressBar::suspendForInteractiveMenu() {
  hide();
  menuItem_.setEnabled(false);
}

void AddressBar::resumeAfterInteractiveMenu() { menuItem_.setEnabled(true); }

QString AddressBar::addressCopy() const { return Text1_->text(); }

void AddressBar::mbar_Click() {
  if (!switchedOn()) {
    setMenuChecked(menuChecked_);  // undo the flip of a checkable item
    return;
  }
  // The new state follows the bar's visibility, not the mark the click just flipped.
  const bool show = isHidden();
  setMenuChecked(show);
  setVisible(show);
  // Puts the shown bar above its siblings in the film area, the film control included.
  if (show) raise();
}

void AddressBar::CancelBTN_Click() { mbar_Click(); }

void AddressBar::OpenBTN_Click() {
  const QString address = selectedHistoryEntry();
  // Nothing selected, or the empty first entry (the address before any film), plays nothing.
  if (address.isEmpty()) return;
  player_.setMovie(address);
  // The bar is shown when its button is clicked, so this hides it and clears the mark.
  mbar_Click();
}

void AddressBar::List2_Click() {
  const QString address = selectedHistoryEntry();
  if (address.isEmpty()) return;
  player_.setMovie(address);
}

// Example: List1 is empty and Movie is "a.swf". Since "a.swf" differs from "", List1 gets "a.swf"
// and List2 gets "". When Movie becomes "b.swf", List1 gets "b.swf" and List2 gets "a.swf". An
// empty Movie at the first tick equals "" and adds nothing.
void AddressBar::Timer2_Timer() {
  const QString address = player_.Movie();
  Text1_->setText(address);
  // Exact comparison, letter case included.
  if (address == lastSeenAddress()) return;
  // Read before setCurrentRow moves List1's current entry to the new address.
  const QString replaced = lastSeenAddress();
  List1_->addItem(address);
  List2_->addItem(replaced);
  // Makes the newest address current, which is what lastSeenAddress compares the next tick
  // against.
  List1_->setCurrentRow(List1_->count() - 1);
}

QString AddressBar::lastSeenAddress() const {
  const QListWidgetItem* item = List1_->currentItem();
  return item ? item->text() : QString();
}

bool AddressBar::switchedOn() const { return isEnabledTo(parentWidget()); }

QString AddressBar::selectedHistoryEntry() const {
  const QList<QListWidgetItem*> selected = List2_->selectedItems();
  return selected.isEmpty() ? QString() : selected.first()->text();
}

void AddressBar::setMenuChecked(bool checked) {
  // The field and the item's mark are set together so mbar_Click can restore the mark after a
  // click flips it.
  menuChecked_ = checked;
  menuItem_.setChecked(checked);
}

}  // namespace player::sources
