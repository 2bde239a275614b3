#pragma once
// The menu tree of the main window: each item's name, caption and short cut.
#include <QKeySequence>
#include <vector>

namespace player {

struct MenuEntry {
  const char* name;     // objectName of the menu or action
  const char* caption;  // "-" for a separator line
  QKeySequence shortcut;
  std::vector<MenuEntry> children;  // non-empty for a submenu
};

// The menu bar, left to right, with every item of every part of the player.
const std::vector<MenuEntry>& PlayerMenuTree();

}  // namespace player
