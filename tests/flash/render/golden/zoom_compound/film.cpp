// Zooms compound: 50% of the view and then 80% of that shows the middle 40% of
// the stage (the cross, no corners), fitted whole into the picture.
#include "tests/flash/render/golden/StageFilm.h"

namespace {

goldentest::GoldenCase Make() {
  return goldentest::StageCase("zoom_compound", flash::render::ScaleMode::ShowAll, {50, 80});
}

const bool registered = goldentest::Register(&Make);

}  // namespace
