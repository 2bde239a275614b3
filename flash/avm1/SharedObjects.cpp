/*
 * Keeps the shared objects a film has opened and writes them out through the host. Each stored
 * form is the object's own data property encoded by WriteSharedObjectFile. store refuses anything
 * over kMostBytes before asking the host. storeAll stores each kept object in turn and ignores
 * failures, and trace marks every kept object for the collector.
 */
#include "flash/avm1/SharedObjects.h"

#include "flash/avm1/Heap.h"
#include "flash/avm1/Runtime.h"
#include "flash/avm1/SharedObjectFile.h"

namespace avm1 {

SharedObjectObject* SharedObjects::find(const std::string& name, const std::string& localPath) const {
  for (SharedObjectObject* shared : objects_) {
    if (shared->name() == name && shared->localPath() == localPath) return shared;
  }
  return nullptr;
}

std::string SharedObjects::bytes(SharedObjectObject* shared) {
  // The property as it stands: storing runs no script, as it happens while
  // the film goes too.
  const Property* data = shared->own("data");
  return WriteSharedObjectFile(shared->name(), data && !data->isVirtual() ? data->value.object() : nullptr);
}

bool SharedObjects::store(Runtime& runtime, SharedObjectObject* shared) {
  const std::string stored = bytes(shared);
  return stored.size() <= kMostBytes && runtime.host().writeSharedObject(shared->name(), shared->localPath(), stored);
}

void SharedObjects::storeAll(Runtime& runtime) {
  for (SharedObjectObject* shared : objects_) store(runtime, shared);
}

void SharedObjects::trace(Tracer& tracer) const {
  for (SharedObjectObject* shared : objects_) tracer.mark(shared);
}

}  // namespace avm1
