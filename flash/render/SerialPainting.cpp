/*
 * Runs a painting job on a thread of Qt's global pool and blocks until it ends, or runs it inline
 * when that is not possible.
 */
#include "flash/render/SerialPainting.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

namespace flash::render {

void RunPainting(const std::function<void()>& work) {
  QThreadPool* pool = QThreadPool::globalInstance();
  if (pool->contains(QThread::currentThread())) {
    work();
    return;
  }
  QSemaphore done;
  const bool started = pool->tryStart([&work, &done] {
    work();
    done.release();
  });
  if (!started) {
    work();
    return;
  }
  // Waiting here keeps `work` and `done`, captured by reference, alive until the pool thread has
  // finished with them.
  done.acquire();
}

}  // namespace flash::render
