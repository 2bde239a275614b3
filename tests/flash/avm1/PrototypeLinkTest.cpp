// The prototype link as the property `__proto__`: scripts read, overwrite,
// hide, unhide and delete it, and its version bits decide whether older
// films follow it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "flash/avm1/Activation.h"

namespace {

using avm1::Object;
using avm1::Value;

// Each test below runs once for each film version given at the bottom (5, 6 and 7), and GetParam()
// is that version.
class PrototypeLink : public ::testing::TestWithParam<int> {
 protected:
  // Members are built in the order they are declared: host_, then runtime_, then activation_.
  // Setup reads runtime_, so runtime_ must already exist. beginRun here and endRun in the
  // destructor bracket every test in one run.
  PrototypeLink() : runtime_(GetParam(), host_), activation_(runtime_, Setup(runtime_)) { runtime_.beginRun(); }
  ~PrototypeLink() override { runtime_.endRun(); }

  // The activation gets the runtime's version and a global scope with no parent over the runtime's
  // global object.
  static avm1::Activation::Setup Setup(avm1::Runtime& runtime) {
    avm1::Activation::Setup setup;
    setup.version = runtime.version();
    setup.scope = runtime.heap().make<avm1::Scope>(nullptr, runtime.global(), avm1::ScopeKind::Global);
    return setup;
  }

  // An object whose prototype holds `inherited`.
  Object* child() {
    // The parent holds "inherited", so any lookup of it on the child has to go through the
    // prototype chain.
    Object* parent = runtime_.makeObject();
    parent->define("inherited", Value("yes"));
    return runtime_.makeObject(parent);
  }
  std::string read(Object* object, const char* name) {
    // Reading goes through the activation, so the lookup follows the chain and the result is
    // converted to text by the film's version rules.
    return activation_.toString(activation_.getMember(Value(object), name));
  }

  avm1::Host host_;
  avm1::Runtime runtime_;
  avm1::Activation activation_;
};

// The link must be an own property flagged exactly kHidden. The later tests clear DontDelete and
// DontEnum from it one at a time, and each time it changes behaviour.
TEST_P(PrototypeLink, IsAHiddenPermanentOwnProperty) {
  Object* object = child();
  const avm1::Property* link = object->own("__proto__");
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->flags, avm1::kHidden);
  EXPECT_EQ(link->value.object(), object->proto());
  EXPECT_FALSE(activation_.deleteMember(object, "__proto__"));
  // Enumeration walks the chain and lists "inherited", but not the hidden link itself.
  EXPECT_TRUE(activation_.enumerableNames(object) == std::vector<std::string>{"inherited"});
}

TEST_P(PrototypeLink, WritingItRelinksTheChain) {
  Object* object = child();
  Object* other = runtime_.makeObject();
  other->define("mine", Value(1));
  activation_.setMember(object, "__proto__", Value(other));
  EXPECT_EQ(object->proto(), other);
  EXPECT_EQ(read(object, "mine"), "1");
  // After relinking, "inherited" is missing. A missing value reads as "undefined" from version 7
  // and as "" before, so version 6 expects "".
  EXPECT_EQ(read(object, "inherited"), GetParam() >= 7 ? "undefined" : "");
  // A primitive is kept as the value but links nothing.
  activation_.setMember(object, "__proto__", Value(5));
  // A number cannot be a prototype, so the chain ends here. The own property still holds 5, as the
  // next line checks.
  EXPECT_EQ(object->proto(), nullptr);
  EXPECT_EQ(read(object, "__proto__"), "5");
}

TEST_P(PrototypeLink, DeletingItOnceUnprotectedCutsTheChain) {
  Object* object = child();
  // With DontDelete removed, the delete below succeeds where it failed in the first test.
  object->setFlags("__proto__", 0, avm1::DontDelete);
  EXPECT_TRUE(activation_.deleteMember(object, "__proto__"));
  EXPECT_EQ(object->proto(), nullptr);
  EXPECT_EQ(object->own("__proto__"), nullptr);
  // The only path to "inherited" went through the removed link.
  EXPECT_FALSE(activation_.hasProperty(object, "inherited"));
  // Writing it again makes an ordinary, visible property.
  Object* parent = runtime_.makeObject();
  activation_.setMember(object, "__proto__", Value(parent));
  EXPECT_EQ(object->proto(), parent);
  // Once deleted, the link does not come back hidden: the new own property has no flag bits.
  EXPECT_EQ(object->own("__proto__")->flags, 0);
}

TEST_P(PrototypeLink, UnhiddenItIsEnumerated) {
  Object* object = child();
  // Removing DontEnum alone is enough to make the link appear among the enumerated names.
  object->setFlags("__proto__", 0, avm1::DontEnum);
  const std::vector<std::string> names = activation_.enumerableNames(object);
  EXPECT_NE(std::find(names.begin(), names.end(), "__proto__"), names.end());
}

// Each row says whether a property with this version flag is followed in a film of this version.
struct LinkCase {
  uint16_t flag;
  int version;
  bool links;
};

// LinksIn is checked as a plain table, with no runtime involved. For example, an OnlyFrom7
// property is not followed in version 6 but is followed in version 7.
TEST(PrototypeLinkVersions, SomeVersionBitsCutTheChainForOlderFilms) {
  const LinkCase cases[] = {
      {avm1::OnlyFrom6, 5, false}, {avm1::OnlyFrom6, 6, true},  {avm1::NotIn6, 5, true},
      {avm1::NotIn6, 6, true},     {avm1::OnlyFrom7, 6, false}, {avm1::OnlyFrom7, 7, true},
      {avm1::OnlyFrom8, 5, false}, {avm1::OnlyFrom8, 6, true},  {avm1::OnlyFrom9, 7, true},
  };
  for (const LinkCase& c : cases) {
    EXPECT_EQ(avm1::LinksIn(c.flag, c.version), c.links) << "flag " << c.flag << " version " << c.version;
  }
}

TEST_P(PrototypeLink, FunctionsHideTheirLinkBeforeVersion6) {
  avm1::FunctionObject* function = runtime_.makeFunction(nullptr);
  EXPECT_EQ(function->own("constructor")->value.object(), runtime_.prototypes().functionConstructor);
  // A function's prototype is only reachable from version 6, so the parameter 5 expects null here.
  EXPECT_EQ(function->proto(GetParam()) != nullptr, GetParam() >= 6);
}

// The test names end in "Version5", "Version6" and "Version7", taken from the parameter.
INSTANTIATE_TEST_SUITE_P(Versions, PrototypeLink, ::testing::Values(5, 6, 7),
                         [](const auto& test) { return "Version" + std::to_string(test.param); });

}  // namespace
