#pragma once
// Program-wide windows. Each kind of window exists at most once. The first use
// creates it, hidden, and runs its load step (Form_Load) at that moment (a
// window without one declares `static constexpr bool kWithoutLoadStep = true`); closing
// it by its close box discards it, and the next use creates it afresh with its
// initial control values. Hiding a window keeps it.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <typeindex>
#include <unordered_map>

#include "platform/Desktop.h"

namespace player {

class WindowRegistry {
 public:
  // How to make a window of kind W; without one, W is default-constructed.
  template <class W>
  void setFactory(std::function<W*()> factory) {
    factories_[std::type_index(typeid(W))] = [factory] { return static_cast<QWidget*>(factory()); };
  }

  // The window of kind W, created hidden (running its load step) if there is none.
  template <class W>
  W& get() {
    if (W* existing = find<W>()) return *existing;
    W* created = static_cast<W*>(create(std::type_index(typeid(W)), [] { return MakeDefault<W>(); }));
    // Registered before the load step runs, so a load step that reaches its own
    // window through the registry finds it instead of making a second one.
    // A window either has its load step or says it has none, so that a
    // misspelt Form_Load cannot be skipped without a word.
    if constexpr (requires(W& w) { w.Form_Load(); }) {
      created->Form_Load();
    } else {
      static_assert(W::kWithoutLoadStep, "a registry window needs Form_Load() or kWithoutLoadStep = true");
    }
    return *created;
  }

  // The window of kind W if it exists, else nullptr. Never creates one.
  template <class W>
  W* find() const {
    const auto it = windows_.find(std::type_index(typeid(W)));
    if (it == windows_.end() || !IsAlive(it->second)) return nullptr;
    return static_cast<W*>(it->second.data());
  }

  // A show request: creates the window if needed, then makes it visible unless
  // its load step ended the program.
  template <class W>
  W& show() {
    W& window = get<W>();
    if (!platform::desktop().ProgramEnded() && find<W>() == &window) window.show();
    return window;
  }

  // Deletes every window (the end of the program, or of a test).
  void discardAll();

 private:
  // Windows that need arguments must have a factory registered before first use.
  template <class W>
  static QWidget* MakeDefault() {
    if constexpr (std::is_default_constructible_v<W>) {
      return new W();
    } else {
      return MissingFactory(typeid(W).name());
    }
  }
  [[noreturn]] static QWidget* MissingFactory(const char* kind);

  // Not deleted and not closed: a closed window is deleted a moment later, and
  // Qt clears its delete-on-close mark when it schedules that.
  static bool IsAlive(const QPointer<QWidget>& window) {
    return window && window->testAttribute(Qt::WA_DeleteOnClose);
  }

  QWidget* create(std::type_index kind, const std::function<QWidget*()>& makeDefault);

  std::unordered_map<std::type_index, QPointer<QWidget>> windows_;
  std::unordered_map<std::type_index, std::function<QWidget*()>> factories_;
};

// The registry of the running program.
WindowRegistry& Windows();

}  // namespace player
