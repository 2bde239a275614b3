#pragma once
// A folder tree of films for the search tests, made in a temporary folder.
#include <string>

#include "tests/support/TempFolder.h"

namespace menutest {

// A projector program: some program bytes, the film, and the trailer that
// points at the film.
std::string ProjectorBytes(const std::string& film);

// Under folder "root":
//   a.swf, Loud.SWF, notes.txt, plain.exe (no film), fake.exe (a trailer that
//   points at no film), player.exe (a projector with a film), sub/deep/c.swf,
//   sub/up -> root (a link back up), self -> self (a link to itself),
//   elsewhere -> ../other (a link out of the tree, holding far.swf), and
//   locked/ (no rights for anyone but its owner, holding hidden.swf).
// Returns the path of "root". Five films are listed and, for a user who cannot
// enter "locked", four folders are read: root, sub, sub/deep and elsewhere.
std::string MakeFilmTree(const testsupport::TempFolder& folder);

}  // namespace menutest
