/*
 * Replays an InputScript into a Movie as frames pass. afterFrame picks the batch for the frame
 * just finished, and feed turns each event into the matching Movie call. Pointer events first
 * place the pointer, then hit-test for the button under it.
 */
#include "flash/tools/InputFeed.h"

#include <QTransform>

namespace flash::tools {

namespace {

// Stage twips to the pixels of a window the film's own size.
const QTransform kStageToWindow = QTransform::fromScale(1.0 / 20, 1.0 / 20);

}  // namespace

void InputFeed::afterFrame(movie::Movie& movie, int frame) {
  // Batch i - 1 belongs to frame i. Frames below 1 or past the last batch feed nothing, so a
  // script shorter than the run simply stops.
  if (frame < 1 || static_cast<size_t>(frame) > script_.batches.size()) return;
  for (const InputEvent& event : script_.batches[static_cast<size_t>(frame) - 1]) feed(movie, event);
}

void InputFeed::feed(movie::Movie& movie, const InputEvent& event) {
  using Kind = InputEvent::Kind;
  // The pointer is placed before the hit test. Each pointer case calls this once.
  const auto buttonUnder = [&] {
    movie.pointerAt(event.x, event.y);
    return hitTest_.buttonAt(movie, kStageToWindow, QPointF(event.x, event.y));
  };
  switch (event.kind) {
    case Kind::MouseMove:
      movie.pointerMoved(buttonUnder());
      break;
    case Kind::MouseDown:
      // Presses and releases of other buttons are dropped.
      if (event.leftButton) movie.pointerPressed(buttonUnder());
      break;
    case Kind::MouseUp:
      if (event.leftButton) movie.pointerReleased(buttonUnder());
      break;
    case Kind::KeyDown:
      movie.keyPressed(event.keyCode, event.ascii);
      break;
    case Kind::KeyUp:
      movie.keyReleased(event.keyCode, event.ascii);
      break;
    case Kind::TextInput:
      movie.textTyped(event.text);
      break;
    case Kind::TextEdit:
      movie.editKey(event.keyCode);
      break;
    // Entries kept only to hold their place in order land here and do nothing.
    case Kind::Other:
      break;
  }
}

}  // namespace flash::tools
