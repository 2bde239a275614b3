#pragma once
// The window's colour dialog. It is no widget of its own: it asks the desktop
// layer, whose colour dialog keeps the colour of its last use, as the system's
// common dialog does.
#include <QObject>
#include <cstdint>
#include <optional>

namespace config {

class ColorDialog : public QObject {
  Q_OBJECT

 public:
  explicit ColorDialog(QObject* parent = nullptr);

  // Shows the dialog modally. The chosen colour, or nullopt when cancelled.
  std::optional<std::uint32_t> ShowColor();
};

}  // namespace config
