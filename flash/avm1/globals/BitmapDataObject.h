#pragma once
// The object behind flash.display.BitmapData: its pixels, until dispose()
// lets them go. Methods hold the buffer while they work, so that a script
// that disposes the bitmap halfway (from a valueOf) frees nothing under them.
#include <memory>
#include <utility>

#include "flash/avm1/BitmapPixels.h"
#include "flash/avm1/Object.h"

namespace avm1 {

class BitmapDataObject final : public Object {
 public:
  BitmapDataObject(Object* proto, bool caseSensitive) : Object(proto, caseSensitive) {}

  // Null before the constructor accepted a size and after dispose().
  std::shared_ptr<BitmapPixels> pixels() const { return pixels_; }
  void setPixels(BitmapPixels pixels) {
    pixels_ = std::make_shared<BitmapPixels>(std::move(pixels));
    constructed_ = true;
  }
  // Whether the constructor has given it pixels, disposed since or not.
  bool constructed() const { return constructed_; }
  void dispose() { pixels_.reset(); }

 private:
  std::shared_ptr<BitmapPixels> pixels_;
  bool constructed_ = false;
};

}  // namespace avm1
