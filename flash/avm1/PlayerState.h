#pragma once
// What the player keeps for the objects through which films talk to it
// (Key, Mouse, Stage, Selection): the keyboard, the view, the pointer and
// the keyboard focus, and the objects the player sends its events to.
#include <cstdint>
#include <utility>
#include <vector>

#include "flash/avm1/KeyTable.h"
#include "flash/avm1/Object.h"
#include "flash/avm1/SoundHost.h"
#include "flash/avm1/StageState.h"

namespace avm1 {

struct PlayerState {
  KeyTable keys;
  StageState stage;
  bool mouseShown = true;
  // Where the pointer was last seen over the stage, in twips.
  double mouseX = 0;
  double mouseY = 0;
  // Once getBounds is called from version 8 code, or in a version 8 film,
  // empty clips measured from another clip give a marker one twip further out.
  bool laterEmptyBounds = false;
  // The clip with the keyboard focus (Selection), null for none.
  Object* focus = nullptr;

  // The clip startDrag set following the pointer (null for none), where
  // its origin sits from the pointer, and the box it stays in.
  struct Drag {
    Object* clip = nullptr;
    double offsetX = 0, offsetY = 0;
    bool bounded = false;
    double left = 0, top = 0, right = 0, bottom = 0;
  } drag;

  // The built-in Key, Mouse, Stage and Selection: events reach these even
  // when a film replaces the globals of those names.
  Object* keyObject = nullptr;
  Object* mouseObject = nullptr;
  Object* stageObject = nullptr;
  Object* selectionObject = nullptr;

  // The player's sound, for Sound objects (null: scripts hear nothing), and
  // the voices Sound objects started, each with the object that hears of
  // its end (onSoundComplete).
  SoundHost* sound = nullptr;
  std::vector<std::pair<uint64_t, Object*>> soundsPlaying;

  void trace(Tracer& tracer) const {
    tracer.mark(focus);
    tracer.mark(drag.clip);
    tracer.mark(keyObject);
    tracer.mark(mouseObject);
    tracer.mark(stageObject);
    tracer.mark(selectionObject);
    for (const auto& [voice, object] : soundsPlaying) tracer.mark(object);
  }
};

}  // namespace avm1
