#pragma once
// Films for the tests of this folder, made with the test film writer.
#include <QByteArray>
#include <string>

#include "tests/support/TempFolder.h"

namespace testsupport {

// A film of `frames` frames at `framesPerSecond`; each frame adds a small
// square of its own, so the film grows with its frame count (about 60 bytes a
// frame) and every frame is complete on its own. Not compressed, so that a
// reader can play its first frames while the rest is still on the way.
QByteArray GrowingFilm(int frames, double framesPerSecond = 60.0);

// The same film written to `name` in `folder`; returns its path.
std::string WriteGrowingFilm(const TempFolder& folder, const std::string& name, int frames);

}  // namespace testsupport
