#pragma once
// Runs blocks of actions against a timeline: a stop-gap until the full
// interpreter comes. It carries out the timeline and browser actions of the
// early film versions, honours branches, waits for frames and the bodies of
// functions, With and Try, and computes the few comparisons a preloader
// needs. Every other action is passed over, and since its effect on the
// stack is unknown, the stack is forgotten then: what is popped afterwards
// is unknown, and a branch or a goto never acts on it.
#include <cstdint>

#include "flash/script/ScriptTargets.h"
#include "flash/swf/Actions.h"

namespace script {

// How many more actions may run: shared by every block run for one event
// (a tick, a goto, a click), so that actions that keep sending each other to
// frames with more actions end.
struct ActionBudget {
  int64_t actionsLeft = 100000;
  bool spent() const { return actionsLeft <= 0; }
};

// Runs `block` on `self`, the timeline it belongs to. Each action spends one
// of the budget, so a branch that loops ends too; when it is spent the rest
// of the block is passed over.
void RunActions(const swf::ActionBlock& block, Timeline& self, Host& host, ActionBudget& budget);

}  // namespace script
