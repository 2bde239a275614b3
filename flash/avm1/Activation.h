#pragma once
// One run of byte code: a block of timeline or button actions, or a call of
// a function. It holds the operand stack, the registers in use, the
// constant pool in force, `this`, the target clip and the scope chain.
//
// Natives receive the calling activation: it converts values the way the
// film's version wants, reads and writes members with getters, setters and
// watchers, and calls functions.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "flash/avm1/Function.h"
#include "flash/avm1/Runtime.h"

namespace avm1 {

class ClipObject;
class StageClip;

// A value thrown by a script (Throw, or a native that fails as the player's do).
struct ScriptThrow {
  Value value;
};

// Ends every activation of the run: a bound was broken.
struct RunAborted {};

class Activation {
 public:
  struct Setup {
    int version = 0;
    Scope* scope = nullptr;
    Object* thisObject = nullptr;
    ClipObject* target = nullptr;  // the clip the code belongs to
    ConstantPool constants;
    std::vector<Value>* ownRegisters = nullptr;  // DefineFunction2; else the runtime's four
    Object* callee = nullptr;
    Object* locals = nullptr;     // where DefineLocal puts variables
    bool constructing = false;    // the code runs as a constructor, under `new`
  };
  Activation(Runtime& runtime, Setup setup);

  // Runs the bytes [start, end) of `code`; the value of a Return, or undefined.
  Value run(const CodeBytes& code, size_t start, size_t end);
  // The operand stack, handed from one timeline block to the next: blocks
  // that run one after another see what the one before left.
  void setStack(std::vector<Value> stack) { stack_ = std::move(stack); }
  std::vector<Value> takeStack() { return std::move(stack_); }

  Runtime& runtime() { return runtime_; }
  int version() const { return version_; }
  bool caseSensitive() const { return version_ >= 7; }
  Object* thisObject() const { return this_; }
  // Whether this code was called by `new` (what ASnew answers).
  bool constructing() const { return constructing_; }
  ClipObject* target() const { return target_; }
  StageClip* targetClip() const;
  // The clip a value stands for: a clip object's, or the one its text names
  // as a path from the target; null when none.
  StageClip* clipOf(const Value& value);
  Scope* scope() const { return scope_; }

  // Conversions by the film's version.
  double toNumber(const Value& value);
  std::string toString(const Value& value);
  bool toBoolean(const Value& value) const;
  // Objects give their valueOf (or toString for dates and when asked).
  Value toPrimitive(const Value& value, bool preferString = false, bool fallBack = true);
  Object* toObject(const Value& value);
  int32_t toInt32(const Value& value);
  bool looselyEquals(const Value& a, const Value& b);
  // a < b: true, false, or undefined when a number is NaN.
  Value lessThan(const Value& a, const Value& b);
  std::string typeOf(const Value& value);

  // Members with getters, setters, watchers and the prototype chain.
  Value getMember(const Value& object, std::string_view name);
  bool getMember(Object* object, std::string_view name, Value& out);
  void setMember(Object* object, std::string_view name, const Value& value);
  Value resolveMissing(Object* object, std::string_view name);
  bool hasProperty(Object* object, std::string_view name);
  bool deleteMember(Object* object, std::string_view name);
  // Enumerable names of an object and its prototypes, as for..in meets them.
  std::vector<std::string> enumerableNames(Object* object);

  // Calls; a value that is not a function gives undefined. `superBase` is
  // the object that holds a method (or the prototype of an object being
  // constructed): only then does the function get a `super`.
  Value call(const Value& function, Object* self, std::span<const Value> args, Object* superBase = nullptr);
  // super(): the constructor of the superclass, run on `this`.
  Value callSuper(SuperObject* super, std::span<const Value> args);
  Value callMethod(const Value& object, std::string_view name, std::span<const Value> args);
  Value construct(const Value& function, std::span<const Value> args);
  bool instanceOf(Object* object, Object* constructor);

  // Variables through the scope chain, with paths ("/a:b", "_root.a.b").
  Value getVariable(std::string_view name);
  void setVariable(std::string_view name, const Value& value);

  Value argument(std::span<const Value> args, size_t index) const {
    return index < args.size() ? args[index] : Value();
  }

 private:
  void callFrame(StageClip* clip, std::string_view frame);
  // Who a getter or setter runs on, and where its `super` starts.
  Object* accessorThis(Object* object);
  Object* accessorSuperBase(Object* object, Object* holder);
  struct Completion {
    enum Kind { Normal, Return, Jump } kind = Normal;
    Value value;
    size_t target = 0;  // Jump: where to go on in an enclosing range
  };

  Completion runRange(size_t start, size_t end);
  bool step(uint8_t code, const uint8_t* data, size_t length, size_t& pc, size_t end, Completion& out);

  Value pop();
  void requestUrl(const std::string& url, const Value& window, uint8_t flags);
  Object* liveTimeline(Object* timeline);
  void push(Value value) { stack_.push_back(std::move(value)); }
  std::vector<Value> popArguments();
  Value& registerRef(size_t index);

  // `withObject`, when given, learns the object of the `with` or local scope that
  // held the name (null when another scope held it).
  Value findVariable(std::string_view name, bool& found, Object** withObject = nullptr);
  Object* findMemberHolder(Object* object, std::string_view name, Property*& property);
  // Where a variable's name leads: a plain name, a clip ("/a/b"), a member
  // of an object ("a.b", "/a:b"), or nowhere (a path that finds nothing).
  struct VariablePath {
    enum Kind { Plain, Clip, Member, Nothing } kind;
    Object* object;
    std::string_view member;
  };
  // `toRead`: the object a member path leads to must hold the member.
  VariablePath resolveVariablePath(std::string_view name, bool toRead = false);
  Object* slashPathClip(std::string_view path);
  Object* pathObject(Object* at, std::string_view text, size_t end);
  Object* pathStep(Object* at, std::string_view name);
  Object* pathParent(Object* at);
  void setTarget(StageClip* clip);
  // GotoFrame2 on `clip`: a number, a label, or "path:frame".
  void gotoFrameValue(StageClip* clip, const Value& frame, bool play, int bias);
  // The root of the clip the code belongs to (null when it has none).
  StageClip* rootOfBase() const;
  void defineFunction(const uint8_t* data, size_t length, size_t bodyStart, bool version2, size_t& bodyEnd);
  void runTry(const uint8_t* data, size_t length, size_t pc, size_t end, Completion& out, size_t& next);
  void runWith(Object* object, size_t start, size_t end, Completion& out, size_t& next);
  Value numberOrLegacy(bool result) const;

  Runtime& runtime_;
  int version_;
  Scope* scope_;
  Object* this_;
  ClipObject* base_;    // the clip the code belongs to
  ClipObject* target_;  // changed by SetTarget
  ConstantPool constants_;
  std::vector<Value>* ownRegisters_;
  Object* callee_;
  bool constructing_;
  Object* locals_;
  CodeBytes code_;
  std::vector<Value> stack_;
};

}  // namespace avm1
