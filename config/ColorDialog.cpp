#include "config/ColorDialog.h"

#include "platform/Desktop.h"

namespace config {

ColorDialog::ColorDialog(QObject* parent) : QObject(parent) {}

std::optional<std::uint32_t> ColorDialog::ShowColor() {
  const platform::ColorChoice choice = platform::desktop().ChooseColor();
  if (!choice.accepted) return std::nullopt;
  return choice.color;
}

}  // namespace config
