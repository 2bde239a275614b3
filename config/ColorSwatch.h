#pragma once
// The colour swatch: a sunken panel filled with one colour.
#include <QFrame>
#include <cstdint>

namespace config {

class ColorSwatch : public QFrame {
  Q_OBJECT

 public:
  explicit ColorSwatch(QWidget* parent = nullptr);

  // Windows colour number 0x00BBGGRR.
  std::uint32_t color() const { return color_; }
  void setColor(std::uint32_t color);

 private:
  std::uint32_t color_ = 0;
};

}  // namespace config
