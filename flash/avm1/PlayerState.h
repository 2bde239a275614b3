#pragma once
// What the player keeps for the objects through which films talk to it
// (Key, Mouse, Stage, Selection): the keyboard, the view, the pointer and
// the keyboard focus, and the objects the player sends its events to.
#include "flash/avm1/KeyTable.h"
#include "flash/avm1/Object.h"
#include "flash/avm1/StageState.h"

namespace avm1 {

struct PlayerState {
  KeyTable keys;
  StageState stage;
  bool mouseShown = true;
  // Where the pointer was last seen over the stage, in twips.
  double mouseX = 0;
  double mouseY = 0;
  // The clip with the keyboard focus (Selection), null for none.
  Object* focus = nullptr;

  // The built-in Key, Mouse, Stage and Selection: events reach these even
  // when a film replaces the globals of those names.
  Object* keyObject = nullptr;
  Object* mouseObject = nullptr;
  Object* stageObject = nullptr;
  Object* selectionObject = nullptr;

  void trace(Tracer& tracer) const {
    tracer.mark(focus);
    tracer.mark(keyObject);
    tracer.mark(mouseObject);
    tracer.mark(stageObject);
    tracer.mark(selectionObject);
  }
};

}  // namespace avm1
