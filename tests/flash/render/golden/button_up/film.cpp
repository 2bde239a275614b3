// The button film with its up look shown.
#include "tests/flash/render/golden/ButtonFilm.h"

namespace {

goldentest::GoldenCase Make() { return goldentest::ButtonCase<movie::ButtonLook::Up>("button_up"); }

const bool registered = goldentest::Register(&Make);

}  // namespace
