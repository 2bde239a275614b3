#include "player/core/WindowRegistry.h"

namespace player {

QWidget* WindowRegistry::create(std::type_index kind, const std::function<QWidget*()>& makeDefault) {
  const auto factory = factories_.find(kind);
  QWidget* window = factory != factories_.end() ? factory->second() : makeDefault();
  window->hide();
  // The close box deletes the window; the QPointer then forgets it, so the next
  // use makes a new one.
  window->setAttribute(Qt::WA_DeleteOnClose);
  windows_[kind] = window;
  return window;
}

QWidget* WindowRegistry::MissingFactory(const char* kind) {
  qFatal("No factory registered for window %s", kind);
}

void WindowRegistry::discardAll() {
  const auto windows = std::move(windows_);
  windows_.clear();
  for (const auto& [kind, window] : windows) delete window.data();
}

WindowRegistry& Windows() {
  static WindowRegistry registry;
  return registry;
}

}  // namespace player
