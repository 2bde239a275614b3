#pragma once
// The window's colour dialog. It is no widget of its own: it asks the desktop
// layer's colour dialog, starting from the colour the window shows, so that
// OK at once keeps that colour.
#include <QObject>
#include <cstdint>
#include <optional>

namespace config {

class ColorDialog : public QObject {
  Q_OBJECT

 public:
  explicit ColorDialog(QObject* parent = nullptr);

  // Shows the dialog modally, starting from `current` (the colour the window
  // shows). The chosen colour, or nullopt when cancelled.
  std::optional<std::uint32_t> ShowColor(std::uint32_t current);
};

}  // namespace config
