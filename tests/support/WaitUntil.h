#pragma once
// The tests' one way to wait for something the event loop brings about.
#include <QDeadlineTimer>
#include <QTest>
#include <functional>

namespace testsupport {

// Runs the event loop until `done` holds or `milliseconds` pass; true when done.
inline bool WaitUntil(const std::function<bool()>& done, int milliseconds = 5000) {
  QDeadlineTimer deadline(milliseconds);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QTest::qWait(5);
  }
  return true;
}

}  // namespace testsupport
