// Local shared objects: what a film keeps comes back in its next run as it
// was (nested objects, arrays, an object met twice), functions are left
// out, bad names and oversized data are refused, and a damaged stored file
// gives what it can without harm.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "flash/avm1/Activation.h"
#include "flash/avm1/ArrayObject.h"
#include "flash/avm1/Runtime.h"
#include "flash/avm1/SharedObjectFile.h"

namespace {

using avm1::Object;
using avm1::Value;

// A host that keeps stored objects in memory, as a folder would.
class StoreHost final : public avm1::Host {
 public:
  // Stored files are keyed by path and name joined with '|'. A key that was never written reads as
  // nullopt, the same as a film with nothing stored.
  std::optional<std::string> readSharedObject(const std::string& name, const std::string& path) override {
    const auto found = stored.find(path + "|" + name);
    if (found == stored.end()) return std::nullopt;
    return found->second;
  }
  // Every call counts as a write, erases included. Empty bytes remove the entry, which is how
  // clear shows up in the store.
  bool writeSharedObject(const std::string& name, const std::string& path, const std::string& bytes) override {
    ++writes;
    if (bytes.empty()) {
      stored.erase(path + "|" + name);
    } else {
      stored[path + "|" + name] = bytes;
    }
    return true;
  }
  std::map<std::string, std::string> stored;
  int writes = 0;
};

// Each Film is a fresh version-8 runtime over a shared host store. Building a second Film on the
// same host stands in for the film's next run.
class Film {
 public:
  explicit Film(StoreHost& host) : runtime(8, host) {}
  Value call(Object* self, const char* method, std::vector<Value> args) {
    // The method is looked up with getMember, so a method inherited through the prototype is found
    // too. It is then called with self as this.
    return runtime.callFunction(runtime.getMember(self, method), self, args);
  }
  Value getLocal(std::vector<Value> args) {
    // getLocal is called on the global SharedObject object, as a film would call it.
    return call(runtime.global()->own("SharedObject")->value.object(), "getLocal", std::move(args));
  }
  Object* data(const Value& shared) { return runtime.getMember(shared.object(), "data").object(); }
  Value member(Object* object, const char* name) { return runtime.getMember(object, name); }

  avm1::Runtime runtime;
};

TEST(SharedObject, WhatAFilmKeepsComesBackInItsNextRun) {
  StoreHost host;
  {
    Film film(host);
    const Value shared = film.getLocal({Value("scores")});
    ASSERT_TRUE(shared.isObject());
    EXPECT_EQ(film.getLocal({Value("scores")}).object(), shared.object());  // one object a name
    Object* data = film.data(shared);
    Object* player = film.runtime.makeObject();
    player->put("name", Value("Ann"));
    player->put("best", Value(1250.5));
    // The 70000-character string must come back at full length, as the later check shows.
    avm1::ArrayObject* levels = film.runtime.makeArray({Value(true), Value::null(), Value(std::string(70000, 'x'))});
    data->put("player", Value(player));
    // The same object is stored under two names. After loading, both names must point to one
    // object, not to two copies.
    data->put("again", Value(player));
    data->put("levels", Value(static_cast<Object*>(levels)));
    // A function is stored here on purpose: it is not written, so it reads back as undefined.
    data->put("skipped", film.runtime.global()->own("trace")->value);
    // The object now contains itself. The stored form must end, and after loading "self" must
    // point back to the player.
    player->put("self", Value(player));  // a cycle is stored once
    EXPECT_TRUE(film.call(shared.object(), "flush", {}).boolean());
  }
  Film next(host);
  Object* data = next.data(next.getLocal({Value("scores")}));
  Object* player = next.member(data, "player").object();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(next.member(player, "name").string(), "Ann");
  EXPECT_EQ(next.member(player, "best").number(), 1250.5);
  EXPECT_EQ(next.member(player, "self").object(), player);
  EXPECT_EQ(next.member(data, "again").object(), player);
  auto* levels = dynamic_cast<avm1::ArrayObject*>(next.member(data, "levels").object());
  ASSERT_NE(levels, nullptr);
  EXPECT_EQ(levels->length(), 3u);
  EXPECT_TRUE(levels->at(0).boolean());
  EXPECT_TRUE(levels->at(1).isNull());
  EXPECT_EQ(levels->at(2).string().size(), 70000u);
  EXPECT_TRUE(next.member(data, "skipped").isUndefined());
}

TEST(SharedObject, EveryObjectIsStoredAtOnceAndClearRemovesIt) {
  StoreHost host;
  {
    Film film(host);
    film.data(film.getLocal({Value("prefs")}))->put("volume", Value(7));
    // No flush is called: storeAll alone writes every open shared object, leaving one entry in the
    // store.
    film.runtime.sharedObjects().storeAll(film.runtime);  // as the film goes
  }
  EXPECT_EQ(host.stored.size(), 1u);
  Film film(host);
  const Value shared = film.getLocal({Value("prefs")});
  EXPECT_EQ(film.member(film.data(shared), "volume").number(), 7);
  // clear writes empty bytes, so the host erases the stored entry, and the data object loses its
  // members as well.
  film.call(shared.object(), "clear", {});
  EXPECT_TRUE(host.stored.empty());
  EXPECT_TRUE(film.member(film.data(shared), "volume").isUndefined());
}

TEST(SharedObject, BadNamesFindNothingAndOversizedDataIsNotStored) {
  StoreHost host;
  Film film(host);
  // Each of these names, and a call with no name at all, gives null rather than a shared object.
  for (const char* name : {"", "a/b", "../up", ".hidden", "a b", "x:y", "semi;colon", "q?"}) {
    EXPECT_TRUE(film.getLocal({Value(name)}).isNull()) << name;
  }
  EXPECT_TRUE(film.getLocal({}).isNull());
  const Value shared = film.getLocal({Value("big")});
  film.data(shared)->put("text", Value(std::string(200 * 1024, 'x')));
  // The 200 KiB string is refused before anything reaches the host, so writes stays at zero.
  // getSize still reports the full size.
  EXPECT_FALSE(film.call(shared.object(), "flush", {}).boolean());
  EXPECT_EQ(host.writes, 0);
  EXPECT_GT(film.call(shared.object(), "getSize", {}).number(), 200 * 1024);
}

TEST(SharedObjectFile, EveryCutOfAStoredFileReadsWithoutHarm) {
  StoreHost host;
  Film film(host);
  Object* data = film.runtime.makeObject();
  Object* inner = film.runtime.makeObject();
  inner->put("n", Value(3));
  inner->put("list", Value(static_cast<Object*>(film.runtime.makeArray({Value("a"), Value(inner)}))));
  data->put("inner", Value(inner));
  data->put("flag", Value(false));
  const std::string bytes = avm1::WriteSharedObjectFile("cut", data);
  // Every proper prefix of the file is read, from empty up to one byte short. Only the absence of
  // a crash is checked, not the result.
  for (size_t length = 0; length < bytes.size(); ++length) {
    Object* read = film.runtime.makeObject();
    avm1::ReadSharedObjectFile(film.runtime, std::string_view(bytes).substr(0, length), read);
  }
  std::string damaged = bytes;
  // Every third byte from offset 20 is flipped with a fixed mask. The read result is ignored
  // again.
  for (size_t i = 20; i < damaged.size(); i += 3) damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
  Object* read = film.runtime.makeObject();
  avm1::ReadSharedObjectFile(film.runtime, damaged, read);
  // Text that is not a stored file is rejected outright, with false.
  EXPECT_FALSE(avm1::ReadSharedObjectFile(film.runtime, "not a stored object", read));

  // Objects nested far deeper than any film's data stop at a bound.
  Object* deep = film.runtime.makeObject();
  Object* top = deep;
  // This builds a chain 10000 objects deep. Reading it back still returns true, even if the
  // nesting is cut off at a bound.
  for (int i = 0; i < 10000; ++i) {
    Object* next = film.runtime.makeObject();
    deep->put("next", Value(next));
    deep = next;
  }
  Object* holder = film.runtime.makeObject();
  holder->put("top", Value(top));
  Object* back = film.runtime.makeObject();
  EXPECT_TRUE(avm1::ReadSharedObjectFile(film.runtime, avm1::WriteSharedObjectFile("deep", holder), back));
}

}  // namespace
