#pragma once
// Numbers to text and back, as the player converts them.
#include <cstdint>
#include <string>
#include <string_view>

namespace avm1 {

std::string NumberToString(double value);
double StringToNumber(std::string_view text, int version);
int32_t ToInt32(double value);
uint32_t ToUint32(double value);

}  // namespace avm1
