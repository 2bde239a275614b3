#pragma once
// Runs blocks of actions against a timeline. Only the timeline and browser
// actions of the early film versions, and Trace of a pushed string or number,
// are carried out yet; every other action
// is passed over, and since its effect on the stack is unknown, the stack is
// forgotten then (so a later GotoFrame2 never acts on a value it cannot trust).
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
// of the budget; when it is spent the rest of the block is passed over.
void RunActions(const swf::ActionBlock& block, Timeline& self, Host& host, ActionBudget& budget);

}  // namespace script
