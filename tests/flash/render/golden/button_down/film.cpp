// The button film with its down look shown.
#include "tests/flash/render/golden/ButtonFilm.h"

namespace {

goldentest::GoldenCase Make() { return goldentest::ButtonCase<movie::ButtonLook::Down>("button_down"); }

const bool registered = goldentest::Register(&Make);

}  // namespace
