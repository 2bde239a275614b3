#pragma once
// The local shared objects a film has asked for (SharedObject.getLocal):
// one object for each name and path while the film plays, stored through
// the host when the film flushes one and all of them when the film goes.
#include <string>
#include <vector>

#include "flash/avm1/Object.h"

namespace avm1 {

class Runtime;
class Tracer;

class SharedObjectObject final : public Object {
 public:
  SharedObjectObject(Object* proto, bool caseSensitive, std::string name, std::string localPath)
      : Object(proto, caseSensitive), name_(std::move(name)), localPath_(std::move(localPath)) {}
  const std::string& name() const { return name_; }
  const std::string& localPath() const { return localPath_; }

 private:
  std::string name_;
  std::string localPath_;
};

class SharedObjects {
 public:
  // The most a film may store under one name, as the player allows a site
  // by default.
  static constexpr size_t kMostBytes = 100 * 1024;

  SharedObjectObject* find(const std::string& name, const std::string& localPath) const;
  void keep(SharedObjectObject* shared) { objects_.push_back(shared); }
  // The stored form of the object's data, as flush() would store it.
  static std::string bytes(SharedObjectObject* shared);
  // False when the data is too large or the host could not store it.
  static bool store(Runtime& runtime, SharedObjectObject* shared);
  void storeAll(Runtime& runtime);
  void trace(Tracer& tracer) const;

 private:
  std::vector<SharedObjectObject*> objects_;
};

}  // namespace avm1
