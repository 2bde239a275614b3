// Scale mode NoScale: the stage at its own size, centred, top and bottom cut off.
#include "tests/flash/render/golden/StageFilm.h"

namespace {

goldentest::GoldenCase Make() { return goldentest::StageCase("scale_no_scale", flash::render::ScaleMode::NoScale); }

const bool registered = goldentest::Register(&Make);

}  // namespace
