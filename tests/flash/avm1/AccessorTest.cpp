// Properties made virtual (addProperty): the value a property held before
// stays stored beside its getter and setter.
#include <gtest/gtest.h>

#include "flash/avm1/Activation.h"

namespace {

using avm1::Object;
using avm1::Value;

struct AccessorCase {
  const char* name;
  bool heldBefore;
  const char* stored;  // what the property stores once made virtual
};

class Accessor : public ::testing::TestWithParam<AccessorCase> {
 protected:
  Accessor() : runtime_(8, host_) {}
  avm1::Host host_;
  avm1::Runtime runtime_;
};

TEST_P(Accessor, KeepsTheValueItHeld) {
  Object* object = runtime_.makeObject();
  if (GetParam().heldBefore) object->define("x", Value(std::string("three")), avm1::DontEnum);
  Object* getter = runtime_.makeObject();
  object->defineAccessor("x", getter, nullptr);
  const avm1::Property* property = object->own("x");
  ASSERT_NE(property, nullptr);
  EXPECT_TRUE(property->isVirtual());
  EXPECT_EQ(property->flags, 0);  // the flags are the new ones
  if (GetParam().stored) {
    ASSERT_TRUE(property->value.isString());
    EXPECT_EQ(property->value.string(), GetParam().stored);
  } else {
    EXPECT_TRUE(property->value.isUndefined());
  }
}

const AccessorCase kAccessors[] = {
    {"OverAValue", true, "three"},
    {"New", false, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Properties, Accessor, ::testing::ValuesIn(kAccessors),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
