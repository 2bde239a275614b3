/*
 * Receivers sit in a map keyed by the name after Folded, and sent calls wait in queue_ until
 * deliver drains it. Connect and send fold the name the same way, so a lookup compares folded
 * forms. For each message, deliver first calls the sender's onStatus with "status" or "error",
 * then calls the method on the receiver.
 */
#include "flash/avm1/LocalConnections.h"

#include <algorithm>

#include "flash/avm1/Heap.h"
#include "flash/avm1/Object.h"
#include "flash/avm1/Runtime.h"
#include "flash/avm1/StringText.h"

namespace avm1 {

namespace {

std::string Folded(const std::string& name) { return ToLower(name, true); }

}  // namespace

bool LocalConnections::connect(const std::string& name, Object* receiver) {
  // A receiver holds one name only. This scan over every entry refuses a second connect by the
  // same object, and emplace refuses a name already taken.
  const bool listening = std::any_of(receivers_.begin(), receivers_.end(),
                                     [receiver](const auto& entry) { return entry.second == receiver; });
  if (listening) return false;
  return receivers_.emplace(Folded(name), receiver).second;
}

bool LocalConnections::close(Object* receiver) {
  // Removes every entry for the receiver, which connect's rule keeps to at most one.
  return std::erase_if(receivers_, [receiver](const auto& entry) { return entry.second == receiver; }) > 0;
}

void LocalConnections::send(Object* sender, const std::string& name, const std::string& method,
                            std::vector<Value> args) {
  queue_.push_back({sender, Folded(name), method, std::move(args)});
}

void LocalConnections::deliver(Runtime& runtime) {
  // Calls sent while these run wait for the next delivery.
  std::vector<Message> messages;
  messages.swap(queue_);
  for (Message& message : messages) {
    const auto found = receivers_.find(message.name);
    Object* status = runtime.makeObject();
    status->put("level", Value(found != receivers_.end() ? "status" : "error"));
    const Value statusValue(status);
    runtime.callMethod(message.sender, "onStatus", std::span<const Value>(&statusValue, 1));
    // With no receiver, the sender hears "error" and the call is dropped.
    if (found == receivers_.end()) continue;
    // The receiver may have closed while onStatus ran.
    const auto still = receivers_.find(message.name);
    if (still != receivers_.end()) runtime.callMethod(still->second, message.method, message.args);
  }
}

void LocalConnections::trace(Tracer& tracer) const {
  for (const auto& [name, receiver] : receivers_) tracer.mark(receiver);
  for (const Message& message : queue_) {
    tracer.mark(message.sender);
    for (const Value& value : message.args) tracer.mark(value);
  }
}

}  // namespace avm1
