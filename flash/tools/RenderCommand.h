#pragma once
// The plyvanto-render command: renders a film's frame into a PNG picture,
// prints what the film's header says, or prints what the film traces.
//
//   plyvanto-render FILM OUT.png [--frame N] [--width W --height H | --size N] [--quality low|medium|high]
//   plyvanto-render --info FILM
//   plyvanto-render --trace FILM [--frames N]
//   plyvanto-render --help
//
// --size N makes the longer side of the picture N pixels (at most
// kLargestThumbnailSide), the other following the film's shape: the form a
// file manager's thumbnailer asks for.
//
// --info prints one "key: value" line each: the header's fields, the frames
// read, and the tag kinds the film uses ("tags: DefineShape, PlaceObject2, ...")
// and those of them the engine does not play yet ("unsupported tags: ...",
// "none" when there are none).
//
// --trace plays N frames (1 when not given) counting the first: the first
// frame's actions run, then N - 1 ticks. Standard output gets the film's
// trace lines, one a line, and nothing else; problems go to standard error.
//
// The picture shows the film after N frame ticks from its start (0: the first
// frame; sprites advance with every tick and the main timeline loops), fitted
// whole into the picture keeping its shape, over the film's background colour.
#include <QStringList>
#include <QTextStream>

namespace flash::tools {

// Runs the command with its arguments (the program name not included) and
// returns the exit code: 0 done, 1 the film or picture could not be handled,
// 2 the arguments are wrong. Messages are one line each.
int RunRenderCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);

inline constexpr int kLargestThumbnailSide = 2048;

// Whether the arguments ask for a thumbnail (--size): the program then bounds
// its own time and memory, since file managers run it on any file they meet.
bool AsksForThumbnail(const QStringList& arguments);

}  // namespace flash::tools
