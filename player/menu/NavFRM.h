#pragma once
// The interactive menu: a panel over the main window's film area with the entry
// list (Image1) and its eight hot spots Image4 ... Image11 (top to bottom: open
// a film, from the web, from the local network, search films, favourites, the
// portal, setup, quit), the welcome picture (Image2) with its close mark
// (Image3), and the search box (SearchFRM), which covers the eight hot spots
// while it is open.
//
// The panel only reports which entry was chosen; what each entry does, and
// opening and closing the menu, belong to the main window (InteractiveMenu.h).
#include <QFrame>
#include <QString>
#include <functional>

#include "player/menu/SearchFRM.h"

namespace player::menu {

class HotSpot;

struct NavActions {
  std::function<void()> openFilm;         // Image4
  std::function<void()> openFromWeb;      // Image5
  std::function<void()> openFromNetwork;  // Image6
  // Image7 shows the search box with this text in its path box.
  std::function<QString()> searchStartText;
  std::function<void()> manageFavourites;  // Image8
  std::function<void()> visitPortal;       // Image9
  std::function<void()> setUp;             // Image10
  std::function<void()> quit;              // Image11
  std::function<void()> closeMenu;         // Image3
  StartSearch startSearch;                 // the search box's button
};

class NavFRM : public QFrame {
  Q_OBJECT

 public:
  NavFRM(NavActions actions, QWidget* parent);

  SearchFRM& searchBox() const { return *SearchFRM_; }

  // The search entry: the path box gets the start text, the box shows.
  void Image7_Click();

 private:
  HotSpot* AddHotSpot(const char* name, QRect place, const std::function<void()>& action);

  NavActions actions_;
  SearchFRM* SearchFRM_;
};

}  // namespace player::menu
