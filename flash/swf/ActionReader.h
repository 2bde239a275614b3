#pragma once
// Decodes action records (DoAction bodies, button actions) into an ActionBlock.
#include "flash/swf/Actions.h"
#include "flash/swf/BitReader.h"

namespace swf {

// Reads records from `in` up to and including the End action, or to the end
// of the data. A record whose declared length runs past the data ends the
// block (marked truncated); a known action whose data does not decode is
// kept as an OtherAction, so it is skipped like any unknown one. An End
// inside a declared body (of a function, With or Try) ends only that body:
// it is kept as a PlainAction and reading goes on. The reader's own error
// flag is left alone: faults show in `truncated`.
ActionBlock ReadActions(BitReader& in);

}  // namespace swf
