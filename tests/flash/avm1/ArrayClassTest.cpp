// The array methods called directly on arrays, as a script's calls reach them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flash/avm1/Activation.h"
#include "flash/avm1/ArrayObject.h"

namespace {

using avm1::Value;

class ArrayMethods : public ::testing::Test {
 protected:
  // runtime_ is declared before activation_, so it is built first. beginRun here and endRun in the
  // destructor bracket each test.
  ArrayMethods() : activation_(runtime_, Setup(runtime_)) { runtime_.beginRun(); }
  ~ArrayMethods() override { runtime_.endRun(); }

  static avm1::Activation::Setup Setup(avm1::Runtime& runtime) {
    avm1::Activation::Setup setup;
    setup.version = 7;
    // The activation runs in a global scope with no parent, over the runtime's global object.
    setup.scope = runtime.heap().make<avm1::Scope>(nullptr, runtime.global(), avm1::ScopeKind::Global);
    return setup;
  }

  avm1::ArrayObject* array(const std::vector<Value>& items) { return runtime_.makeArray(items); }
  Value call(avm1::Object* self, const char* method, const std::vector<Value>& args) {
    return activation_.callMethod(Value(self), method, args);
  }
  // Array.prototype[method].call(self, args...)
  Value callArrayMethod(avm1::Object* self, const char* method, const std::vector<Value>& args) {
    // The method is taken from the array prototype and called with `self` as this, so objects that
    // are not arrays can be the receiver.
    return activation_.call(runtime_.prototypes().array->own(method)->value, self, args);
  }
  std::string text(const Value& value) { return activation_.toString(value); }

  avm1::Host host_;
  avm1::Runtime runtime_{7, host_};
  avm1::Activation activation_;
};

struct SpliceCase {
  std::vector<Value> args;
  const char* removed;
  const char* after;
};

TEST_F(ArrayMethods, SpliceRemovesInsertsAndMovesTheTail) {
  // On a,b,c,d,e: a start of -2 counts from the end (5−2=3) and removes d,e; -9 is clamped to 0; a
  // start of 5 appends at the end; and {1,1,"x","y","z"} removes b and shifts c,d,e right by two.
  const SpliceCase cases[] = {
      {{1, 2}, "b,c", "a,d,e"},
      {{1, 1, "x", "y", "z"}, "b", "a,x,y,z,c,d,e"},
      {{-2}, "d,e", "a,b,c"},
      {{-9, 1}, "a", "b,c,d,e"},
      {{5, 0, "f"}, "", "a,b,c,d,e,f"},
      {{1, 3, "x"}, "b,c,d", "a,x,e"},
      {{2, -1}, "undefined", "a,b,c,d,e"},  // a negative count does nothing
  };
  for (const SpliceCase& c : cases) {
    avm1::ArrayObject* letters = array({"a", "b", "c", "d", "e"});
    // Streaming c.after names the failing case in the output.
    EXPECT_EQ(text(call(letters, "splice", c.args)), c.removed) << c.after;
    EXPECT_EQ(text(Value(static_cast<avm1::Object*>(letters))), c.after);
  }
}

// With length 4, only indices 0 and 3 hold values. Inserting "x" at 0 shifts the holes to 2 and 3
// and moves "d" to 4, without filling any hole.
TEST_F(ArrayMethods, SpliceKeepsHolesAsHoles) {
  avm1::ArrayObject* sparse = array({"a"});
  sparse->setLength(4);
  sparse->define("3", Value("d"));
  call(sparse, "splice", {0, 0, "x"});
  EXPECT_EQ(sparse->signedLength(), 5);
  EXPECT_EQ(sparse->own("2"), nullptr);
  EXPECT_EQ(text(sparse->at(4)), "d");
}

struct SortCase {
  std::vector<Value> items;
  int options;
  const char* result;
  bool arrayUntouched = false;
};

TEST_F(ArrayMethods, SortHonoursItsOptions) {
  // By default elements compare as strings, so 100 sorts before 9; option 16 makes the order
  // numeric and adding 2 reverses it. With 8, {3,1,2} gives the indices 1,2,0. With 1|4, "A" and
  // "a" tie and the call gives 0, leaving the array as it was.
  const SortCase cases[] = {
      {{10, 9, 1, 100}, 0, "1,10,100,9"},
      {{10, 9, 1, 100}, 16, "1,9,10,100"},
      {{10, 9, 1, 100}, 16 | 2, "100,10,9,1"},
      {{"b", "A", "a", "C"}, 0, "A,C,a,b"},
      {{"b", "C", "a"}, 1, "a,b,C"},
      {{"b", "C", "a"}, 1 | 2, "C,b,a"},
      {{3, 1, 2}, 8, "1,2,0", true},        // the indices, in sorted order
      {{"b", "A", "a"}, 1 | 4, "0", true},  // duplicates under CASEINSENSITIVE
      {{"a", "A", "b"}, 4, "A,a,b"},
  };
  for (const SortCase& c : cases) {
    avm1::ArrayObject* values = array(c.items);
    // The text is taken before sorting so the cases that must leave the array alone can be
    // checked.
    const std::string before = text(Value(static_cast<avm1::Object*>(values)));
    const Value result = call(values, "sort", {c.options});
    EXPECT_EQ(text(result), c.result) << "options " << c.options;
    if (c.arrayUntouched) {
      EXPECT_EQ(text(Value(static_cast<avm1::Object*>(values))), before) << "options " << c.options;
    }
  }
}

TEST_F(ArrayMethods, SortOnComparesFieldsInOrder) {
  auto record = [&](const char* name, int age) {
    avm1::Object* object = runtime_.makeObject();
    object->define("name", Value(name));
    object->define("age", Value(age));
    return Value(object);
  };
  avm1::ArrayObject* people = array({record("bo", 30), record("al", 4), record("al", 30)});
  // The fields are ordered by name first, then by age with 16|2; the two "al" records therefore
  // put 30 before 4, and "bo" comes last.
  call(people, "sortOn", {Value(static_cast<avm1::Object*>(array({"name", "age"}))),
                          Value(static_cast<avm1::Object*>(array({0, 16 | 2})))});
  std::string order;
  for (uint32_t i = 0; i < people->length(); ++i) {
    avm1::Object* person = people->at(i).object();
    order += text(person->own("name")->value) + text(person->own("age")->value) + " ";
  }
  EXPECT_EQ(order, "al30 al4 bo30 ");
}

TEST_F(ArrayMethods, MethodsWorkOnObjectsThatAreNotArrays) {
  avm1::Object* object = runtime_.makeObject();
  // An array-like object: a length of 2 and keys "0" and "1".
  object->define("length", Value(2));
  object->define("0", Value("a"));
  object->define("1", Value("b"));
  EXPECT_EQ(text(callArrayMethod(object, "push", {"c"})), "3");
  EXPECT_EQ(text(object->own("length")->value), "3");
  EXPECT_EQ(text(callArrayMethod(object, "join", {"-"})), "a-b-c");
  EXPECT_EQ(text(callArrayMethod(object, "pop", {})), "c");
  // pop returns "c" and deletes "2", but this object's length stays 3.
  EXPECT_EQ(text(object->own("length")->value), "3");  // pop leaves other objects' length
  EXPECT_EQ(object->own("2"), nullptr);
}

TEST_F(ArrayMethods, ConcatSpreadsArraysOneLevel) {
  avm1::ArrayObject* inner = array({"y"});
  avm1::ArrayObject* nested = array({Value(static_cast<avm1::Object*>(inner))});
  // The array b,c is spread into the result, "d" is added, and `nested` is spread one level only,
  // so its element `inner` stays a single object: five elements in all.
  const Value result = call(array({"a"}), "concat", {Value(static_cast<avm1::Object*>(array({"b", "c"}))), "d",
                                                     Value(static_cast<avm1::Object*>(nested))});
  auto* joined = dynamic_cast<avm1::ArrayObject*>(result.object());
  ASSERT_NE(joined, nullptr);
  EXPECT_EQ(joined->signedLength(), 5);
  // The element is the same object, not a copy.
  EXPECT_EQ(joined->at(4).object(), inner);
}

TEST(ArrayIndices, WrapAsThePlayersDo) {
  // Leading spaces and a sign are accepted, and values wrap to 32-bit signed: 4294967296 gives 0,
  // 2147483648 gives -2147483648, and 4294967295 gives -1.
  const std::pair<const char*, int64_t> cases[] = {
      {"0", 0},           {"12", 12},         {" 7", 7},  {"-5", -5}, {"+3", 3}, {"4294967296", 0},
      {"2147483648", -2147483648LL}, {"4294967295", -1},
  };
  for (const auto& [name, index] : cases) {
    const auto parsed = avm1::WrappedArrayIndex(name);
    ASSERT_TRUE(parsed.has_value()) << name;
    EXPECT_EQ(*parsed, index) << name;
  }
  // Rejected: an empty name, a lone sign, a fraction, an exponent, a trailing space and letters.
  for (const char* name : {"", "-", "1.5", "1e3", "7 ", "x"}) EXPECT_FALSE(avm1::WrappedArrayIndex(name)) << name;
}

}  // namespace
