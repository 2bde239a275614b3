// Scale mode NoBorder: the picture filled, shape kept, top and bottom cut off.
#include "tests/flash/render/golden/StageFilm.h"

namespace {

goldentest::GoldenCase Make() { return goldentest::StageCase("scale_no_border", flash::render::ScaleMode::NoBorder); }

const bool registered = goldentest::Register(&Make);

}  // namespace
