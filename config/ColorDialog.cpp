/*
 * Passes the colour choice to the desktop layer and turns a cancel into nullopt.
 */
#include "config/ColorDialog.h"

#include "platform/Desktop.h"

namespace config {

ColorDialog::ColorDialog(QObject* parent) : QObject(parent) {}

std::optional<std::uint32_t> ColorDialog::ShowColor(std::uint32_t current) {
  const platform::ColorChoice choice = platform::desktop().ChooseColor(current);
  if (!choice.accepted) return std::nullopt;
  return choice.color;
}

}  // namespace config
