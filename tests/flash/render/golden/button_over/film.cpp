// The button film with its over look shown.
#include "tests/flash/render/golden/ButtonFilm.h"

namespace {

goldentest::GoldenCase Make() { return goldentest::ButtonCase<movie::ButtonLook::Over>("button_over"); }

const bool registered = goldentest::Register(&Make);

}  // namespace
