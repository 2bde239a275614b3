#pragma once
// LocalConnection between the films this player runs: a receiving object
// connects under a name, and a sender's call waits in a queue until the
// next delivery (after a frame's actions), never inside the script that
// sent it. Names are matched without regard to case, as the player does.
#include <map>
#include <string>
#include <vector>

#include "flash/avm1/Value.h"

namespace avm1 {

class Object;
class Runtime;
class Tracer;

class LocalConnections {
 public:
  // False when the name is taken or `receiver` already listens elsewhere.
  bool connect(const std::string& name, Object* receiver);
  // Stops `receiver` listening; false when it was not connected.
  bool close(Object* receiver);
  void send(Object* sender, const std::string& name, const std::string& method, std::vector<Value> args);

  // Hands every queued call to its receiver, telling each sender's
  // onStatus whether a receiver was there.
  void deliver(Runtime& runtime);
  bool empty() const { return queue_.empty(); }
  void trace(Tracer& tracer) const;

 private:
  struct Message {
    Object* sender;
    std::string name;
    std::string method;
    std::vector<Value> args;
  };
  std::map<std::string, Object*> receivers_;  // by lower-case name
  std::vector<Message> queue_;
};

}  // namespace avm1
