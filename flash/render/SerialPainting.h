#pragma once
// Qt's raster painter splits large fills across the threads of Qt's global
// thread pool, unless the painting already runs on one of them. For frames
// of many small shapes the hand-offs cost several times the drawing itself
// (measured: about four times the processor time on two cores), so frames are
// painted on one pool thread while the caller waits.
#include <functional>

namespace flash::render {

// Runs `work` on a thread of Qt's global pool and returns when it is done. When
// the pool has no thread free, or the caller is on one already, `work` runs here.
void RunPainting(const std::function<void()>& work);

}  // namespace flash::render
