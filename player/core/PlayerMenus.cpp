/*
 * Defines the main window's menu bar as one nested table. Each entry gives an object name such as
 * "mloadmovie", its caption with & before the access key, a key sequence (empty for none) and its
 * sub-entries.
 */
#include "player/core/PlayerMenus.h"

namespace player {

// The four top-level entries hold the items. "mzoom" is the only item that has sub-entries of its
// own, and the mline entries carry "-" as their caption.
const std::vector<MenuEntry>& PlayerMenuTree() {
  // The function-local static is built on the first call and shared after that. The language runs
  // its construction once, even when first calls happen at the same time.
  static const std::vector<MenuEntry> tree = {
      {"mmovie", "&Movie", {},
       {
           {"mloadmovie", "&Load movie", QKeySequence(Qt::CTRL | Qt::Key_O), {}},
           {"minternet", "L&oad from internet", {}, {}},
           {"mexit", "&Close Plyvanto", QKeySequence(Qt::CTRL | Qt::Key_X), {}},
       }},
      {"mview", "&View", {},
       {
           {"mfullscreen", "&Fullscreen", QKeySequence(Qt::Key_F3), {}},
           {"mnormalsize", "&Normal size", QKeySequence(Qt::Key_F4), {}},
           {"mline1", "-", {}, {}},
           {"minformation", "&Information", QKeySequence(Qt::CTRL | Qt::Key_I), {}},
           {"mzoom", "Zoom", {},
            {
                {"mstretch", "&Stretch", {}, {}},
                {"mnormal", "&Normal", {}, {}},
            }},
           {"mpanel", "Show pane&l", QKeySequence(Qt::CTRL | Qt::Key_P), {}},
           {"mbackcolor", "&Background color", {}, {}},
           {"mline3", "-", {}, {}},
           {"mbar", "Show adress &bar", QKeySequence(Qt::CTRL | Qt::Key_B), {}},
       }},
      {"mextras", "&Extras", {},
       {
           {"mexeex", "&EXE Extractor", {}, {}},
           {"mmakeruntime", "&Make film runtime", {}, {}},
           {"mvisit", "&Visit Plyvanto Portal", {}, {}},
           {"mmenuin", "&Show interactive menu", {}, {}},
       }},
      {"mhelp", "&?", {},
       {
           {"mcopyrights", "Copyrights", {}, {}},
           {"mupdate", "Update", {}, {}},
           {"msetupplyvanto", "Setup Plyvanto", {}, {}},
           {"mmacrolink", "About Macromedia Flash", {}, {}},
           {"mline2", "-", {}, {}},
           {"mhtmlhelp", "Help", QKeySequence(Qt::Key_F1), {}},
       }},
  };
  // Callers get a reference to the one const table and cannot change it.
  return tree;
}

}  // namespace player
