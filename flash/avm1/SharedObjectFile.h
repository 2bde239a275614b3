#pragma once
// The stored form of a local shared object's `data`: the usual ".sol"
// layout (a header with the object's name, then each member as a name and
// an AMF0 value). Numbers, booleans, strings, null, undefined, objects and
// arrays are kept; functions and clips are left out, and an object met
// twice is stored once and referred to after. Reading is bounded and takes
// what it can from a damaged file.
#include <string>
#include <string_view>

namespace avm1 {

class Object;
class Runtime;

std::string WriteSharedObjectFile(std::string_view name, Object* data);
// The members read into `data`; false when the bytes are no such file.
bool ReadSharedObjectFile(Runtime& runtime, std::string_view bytes, Object* data);

}  // namespace avm1
