/*
 * Builds the menu panel from fixed rectangles. It stacks the entry list and welcome pictures
 * first, then eight hot spots over the list's rows and the close hot spot, then the search box.
 * Each click runs the matching NavActions callback; the search entry instead opens the panel's own
 * search box. The panel starts hidden.
 */
#include "player/menu/NavFRM.h"

#include <QPalette>

#include "player/menu/MenuControls.h"
#include "player/menu/MenuPictures.h"

namespace player::menu {
namespace {

// Places in pixels (twips / 15), relative to the panel.
constexpr QRect kPanel(0, 0, 481, 401);
constexpr QRect kEntryList(8, 8, 212, 391);  // Image1
constexpr QRect kWelcome(312, 16, 141, 343);  // Image2
constexpr QRect kCloseMark(416, 16, 33, 33);  // Image3
constexpr int kEntryLeft = 32;
constexpr QSize kEntrySize(169, 33);
// The tops of the hot spots Image4 ... Image11.
constexpr int kEntryTops[kMenuEntryCount] = {24, 64, 104, 152, 192, 240, 280, 328};

// All rows share left 32 and size 169 by 33; only the tops differ, so index 3 gives (32, 152, 169,
// 33).
QRect EntryPlace(int index) { return QRect(QPoint(kEntryLeft, kEntryTops[index]), kEntrySize); }

}  // namespace

NavFRM::NavFRM(NavActions actions, QWidget* parent) : QFrame(parent), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("NavFRM"));
  setGeometry(kPanel);
  setFrameShape(QFrame::Box);
  setFrameShadow(QFrame::Plain);
  setLineWidth(1);
  QPalette window = palette();
  // Sets the Window colour to the Base colour, so the auto-filled ground matches that of text
  // fields.
  window.setColor(QPalette::Window, window.color(QPalette::Base));
  setPalette(window);
  setAutoFillBackground(true);

  // Children made later lie above those made earlier: the pictures first, then
  // the hot spots over them, and the search box above everything.
  QRect entriesInPicture[kMenuEntryCount];
  // The list picture is drawn in its own coordinates, so each row place moves by the list's
  // top-left (8, 8); row 0 becomes (24, 16).
  for (int i = 0; i < kMenuEntryCount; ++i) entriesInPicture[i] = EntryPlace(i).translated(-kEntryList.topLeft());
  auto* entryList = new QLabel(this);
  entryList->setObjectName(QStringLiteral("Image1"));
  entryList->setGeometry(kEntryList);
  entryList->setPixmap(EntryListPicture(kEntryList.size(), entriesInPicture));

  auto* welcome = new QLabel(this);
  welcome->setObjectName(QStringLiteral("Image2"));
  welcome->setGeometry(kWelcome);
  welcome->setFrameShape(QFrame::Box);
  welcome->setPixmap(WelcomePicture(kWelcome.size(), kCloseMark.translated(-kWelcome.topLeft())));

  const std::function<void()> entryActions[kMenuEntryCount] = {
      actions_.openFilm,         actions_.openFromWeb, actions_.openFromNetwork, [this] { Image7_Click(); },
      actions_.manageFavourites, actions_.visitPortal, actions_.setUp,           actions_.quit};
  for (int i = 0; i < kMenuEntryCount; ++i) {
    // Index 0 gives Image4 and index 7 Image11.
    const QByteArray name = "Image" + QByteArray::number(4 + i);
    AddHotSpot(name.constData(), EntryPlace(i), entryActions[i])->setAccessibleName(MenuEntryLabel(static_cast<MenuEntry>(i)));
  }
  AddHotSpot("Image3", kCloseMark, actions_.closeMenu)->setAccessibleName(QStringLiteral("Close the menu"));

  SearchFRM_ = new SearchFRM(actions_.startSearch, this);
  hide();
}

HotSpot* NavFRM::AddHotSpot(const char* name, QRect place, const std::function<void()>& action) {
  auto* spot = new HotSpot(QString::fromLatin1(name), this);
  spot->setGeometry(place);
  connect(spot, &HotSpot::clicked, this, [action] {
    // Empty callbacks are skipped, so an unset action leaves its hot spot doing nothing.
    if (action) action();
  });
  return spot;
}

void NavFRM::Image7_Click() {
  SearchFRM_->ShowSearchBox(actions_.searchStartText ? actions_.searchStartText() : QString());
}

}  // namespace player::menu
