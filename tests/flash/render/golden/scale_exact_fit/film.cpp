// Scale mode ExactFit: the stage stretched to the picture.
#include "tests/flash/render/golden/StageFilm.h"

namespace {

goldentest::GoldenCase Make() { return goldentest::StageCase("scale_exact_fit", flash::render::ScaleMode::ExactFit); }

const bool registered = goldentest::Register(&Make);

}  // namespace
