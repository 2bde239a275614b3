// LocalConnection between films: a call waits for the next delivery, the
// sender hears whether anyone listened, a name has one receiver at a time,
// and what waits in the queue survives a collection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flash/avm1/Activation.h"
#include "flash/avm1/Runtime.h"

namespace {

using avm1::Object;
using avm1::Value;
using Lines = std::vector<std::string>;

// Drives LocalConnection objects inside one version 8 runtime. Films makes connections from the
// constructor's prototype, calls their methods as film code would, and has deliver() run the
// runtime's queue of waiting local connection calls. Recorder collects trace output, and deliver
// returns only the lines traced during that one delivery. A send only queues work: the receiver's
// method and the sender's onStatus run at the next deliver.
class Recorder final : public avm1::Host {
 public:
  void trace(const std::string& line) override { lines.push_back(line); }
  Lines lines;
};

class Films {
 public:
  Films() : runtime(8, host) {
    Object* constructor = runtime.global()->own("LocalConnection")->value.object();
    prototype = runtime.getMember(constructor, "prototype").object();
  }
  // Made straight from the prototype; the LocalConnection constructor is never called.
  Object* connection() { return runtime.makeObject(prototype); }
  Value call(Object* self, const char* method, std::vector<Value> args) {
    return runtime.callFunction(runtime.getMember(self, method), self, args);
  }
  // Gives `object` a method that traces its name and its arguments.
  void listen(Object* object, const char* method) {
    object->put(method, runtime.global()->own("trace")->value);
  }
  Lines deliver() {
    // Cleared first so the returned lines hold only this delivery.
    host.lines.clear();
    runtime.localConnections().deliver(runtime);
    return host.lines;
  }

  Recorder host;
  avm1::Runtime runtime;
  Object* prototype = nullptr;
};

// onStatus traces the level it was told.
Value TraceLevel(avm1::Activation& act, Object*, std::span<const Value> args) {
  // args[0] is read as an object without a check; its level member is the status text.
  act.runtime().trace("status " + act.toString(act.runtime().getMember(args[0].object(), "level")));
  return Value();
}

TEST(LocalConnection, ACallArrivesAtTheNextDeliveryAfterTheSenderHearsOfIt) {
  Films films;
  Object* receiver = films.connection();
  Object* sender = films.connection();
  sender->put("onStatus", Value(static_cast<Object*>(films.runtime.makeFunction(TraceLevel))));
  films.listen(receiver, "hello");
  // The receiver connects as "Channel" while sends use "channel", so names match regardless of
  // case.
  EXPECT_TRUE(films.call(receiver, "connect", {Value("Channel")}).boolean());

  EXPECT_TRUE(films.call(sender, "send", {Value("channel"), Value("hello"), Value("there")}).boolean());
  EXPECT_TRUE(films.host.lines.empty());  // never inside the script that sent it
  films.runtime.collect(true);            // what waits is kept
  // The sender's onStatus runs before the receiver's method within one delivery.
  EXPECT_EQ(films.deliver(), (Lines{"status status", "there"}));

  films.call(receiver, "close", {});
  films.call(sender, "send", {Value("channel"), Value("hello"), Value("again")});
  // After close there is no receiver, so the sender hears "error" and the method never runs.
  EXPECT_EQ(films.deliver(), Lines{"status error"});
}

TEST(LocalConnection, ANameHasOneReceiverAndAReceiverOneName) {
  Films films;
  Object* first = films.connection();
  Object* second = films.connection();
  EXPECT_TRUE(films.call(first, "connect", {Value("a")}).boolean());
  // "A" clashes with the taken "a", and a connected object cannot take a second name until it
  // closes.
  EXPECT_FALSE(films.call(second, "connect", {Value("A")}).boolean());
  EXPECT_FALSE(films.call(first, "connect", {Value("b")}).boolean());
  films.call(first, "close", {});
  EXPECT_TRUE(films.call(second, "connect", {Value("a")}).boolean());
  // A name that is a number is refused.
  EXPECT_FALSE(films.call(second, "connect", {Value(3)}).boolean());
}

TEST(LocalConnection, SendRefusesBadNamesAndTheConnectionsOwnMethods) {
  Films films;
  Object* sender = films.connection();
  // Refused: no arguments, no method, an empty name or method, a number as name, or the method
  // names connect and send.
  for (const std::vector<Value>& args :
       {std::vector<Value>{}, {Value("a")}, {Value("a"), Value("")}, {Value(""), Value("m")},
        {Value("a"), Value("connect")}, {Value("a"), Value("send")}, {Value(1), Value("m")}}) {
    EXPECT_FALSE(films.call(sender, "send", args).boolean()) << args.size();
  }
  // No refused send leaves anything in the queue.
  EXPECT_TRUE(films.runtime.localConnections().empty());
  EXPECT_EQ(films.call(sender, "domain", {}).string(), "localhost");
}

}  // namespace
