#pragma once
// The object behind flash.display.BitmapData: its pixels, until dispose()
// lets them go.
#include <optional>
#include <utility>

#include "flash/avm1/BitmapPixels.h"
#include "flash/avm1/Object.h"

namespace avm1 {

class BitmapDataObject final : public Object {
 public:
  BitmapDataObject(Object* proto, bool caseSensitive) : Object(proto, caseSensitive) {}

  // Null before the constructor accepted a size and after dispose().
  BitmapPixels* pixels() { return pixels_ ? &*pixels_ : nullptr; }
  void setPixels(BitmapPixels pixels) {
    pixels_ = std::move(pixels);
    constructed_ = true;
  }
  // Whether the constructor has given it pixels, disposed since or not.
  bool constructed() const { return constructed_; }
  void dispose() { pixels_.reset(); }

 private:
  std::optional<BitmapPixels> pixels_;
  bool constructed_ = false;
};

}  // namespace avm1
