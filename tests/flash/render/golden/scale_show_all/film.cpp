// Scale mode ShowAll: the whole stage, shape kept, centred with bars left and right.
#include "tests/flash/render/golden/StageFilm.h"

namespace {

goldentest::GoldenCase Make() { return goldentest::StageCase("scale_show_all", flash::render::ScaleMode::ShowAll); }

const bool registered = goldentest::Register(&Make);

}  // namespace
