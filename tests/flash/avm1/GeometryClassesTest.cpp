// flash.geom's Point, Rectangle and Matrix called as a film calls them: the
// arithmetic of their methods, NaN where the player gives it, and the text
// toString makes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "flash/avm1/Runtime.h"

namespace {

using avm1::Object;
using avm1::Value;

// Builds a runtime and reaches flash.geom through the global object's own "flash" property.
// Methods are then found as own properties of each prototype.
class Geom {
 public:
  Geom() : runtime(8, host) {
    Object* flash = runtime.global()->own("flash")->value.object();
    package = flash->own("geom")->value.object();
  }

  // `new name(args)`, by calling the constructor on an object of its prototype.
  Object* make(const char* name, std::vector<Value> args) {
    // Makes an object whose prototype is the constructor's own "prototype", then calls the
    // constructor with that object as this. The constructor's return value is ignored, and the
    // prepared object is what comes back.
    Object* constructor = package->own(name)->value.object();
    Object* made = runtime.makeObject(constructor->own("prototype")->value.object());
    runtime.callFunction(Value(constructor), made, args);
    return made;
  }
  // The method is taken only from the object's direct prototype, not searched along a chain.
  Value call(Object* self, const char* method, std::vector<Value> args = {}) {
    return runtime.callFunction(Value(self->proto()->own(method)->value), self, args);
  }
  double number(Object* object, const char* name) { return object->own(name)->value.number(); }
  // A result that is not a string becomes "<not a string>", so a wrong type shows as a text
  // mismatch in the EXPECT.
  std::string text(Object* self) {
    const Value value = call(self, "toString");
    return value.isString() ? value.string() : std::string("<not a string>");
  }

  // host is declared before runtime, so it is constructed first; runtime takes it in its
  // constructor.
  avm1::Host host;
  avm1::Runtime runtime;
  Object* package = nullptr;
};

TEST(GeometryClasses, MatrixMethodsComposeInTheOrderCalled) {
  Geom geom;
  Object* m = geom.make("Matrix", {});
  EXPECT_EQ(geom.text(m), "(a=1, b=0, c=0, d=1, tx=0, ty=0)");
  // Translate, then scale: tx becomes 10 × 2 = 20. A quarter-turn rotation then moves a and d into
  // b and c. cos(π/2) is not exactly 0 in doubles, so those results are checked with EXPECT_NEAR.
  geom.call(m, "translate", {Value(10), Value(0)});
  geom.call(m, "scale", {Value(2), Value(3)});
  // Translated first, then scaled: the translation is scaled too.
  EXPECT_EQ(geom.text(m), "(a=2, b=0, c=0, d=3, tx=20, ty=0)");
  geom.call(m, "rotate", {Value(std::acos(-1.0) / 2)});
  EXPECT_NEAR(geom.number(m, "b"), 2, 1e-12);
  EXPECT_NEAR(geom.number(m, "c"), -3, 1e-12);
  EXPECT_NEAR(geom.number(m, "ty"), 20, 1e-12);

  Object* n = geom.make("Matrix", {Value(2), Value(1), Value(1), Value(1), Value(5), Value(7)});
  Object* inverse = geom.make("Matrix", {Value(2), Value(1), Value(1), Value(1), Value(5), Value(7)});
  geom.call(inverse, "invert");
  // A matrix concatenated with its own inverse must print as the identity.
  geom.call(n, "concat", {Value(inverse)});
  EXPECT_EQ(geom.text(n), "(a=1, b=0, c=0, d=1, tx=0, ty=0)");

  // The determinant is 1×4 − 2×2 = 0, so there is no inverse; invert is expected to leave the
  // identity.
  Object* flat = geom.make("Matrix", {Value(1), Value(2), Value(2), Value(4), Value(5), Value(6)});
  geom.call(flat, "invert");
  EXPECT_EQ(geom.text(flat), "(a=1, b=0, c=0, d=1, tx=0, ty=0)");
}

TEST(GeometryClasses, MatrixMapsPointsWithAndWithoutTranslation) {
  Geom geom;
  Object* m = geom.make("Matrix", {Value(2), Value(0), Value(1), Value(3), Value(10), Value(20)});
  Object* point = geom.make("Point", {Value(1), Value(2)});
  // x = a·1 + c·2 + tx = 2 + 2 + 10 = 14, and y = b·1 + d·2 + ty = 0 + 6 + 20 = 26. The delta
  // version drops tx and ty, giving (4, 6).
  Object* moved = geom.call(m, "transformPoint", {Value(point)}).object();
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(geom.text(moved), "(x=14, y=26)");
  Object* turned = geom.call(m, "deltaTransformPoint", {Value(point)}).object();
  ASSERT_NE(turned, nullptr);
  EXPECT_EQ(geom.text(turned), "(x=4, y=6)");
}

TEST(GeometryClasses, RectangleUnionAndIntersection) {
  Geom geom;
  Object* a = geom.make("Rectangle", {Value(0), Value(0), Value(10), Value(10)});
  Object* b = geom.make("Rectangle", {Value(5), Value(-5), Value(10), Value(10)});
  // The union spans x 0..15 and y −5..10. The intersection spans x 5..10 and y 0..5. Rectangles
  // that do not meet intersect as all zeros.
  EXPECT_EQ(geom.text(geom.call(a, "union", {Value(b)}).object()), "(x=0, y=-5, w=15, h=15)");
  EXPECT_EQ(geom.text(geom.call(a, "intersection", {Value(b)}).object()), "(x=5, y=0, w=5, h=5)");
  EXPECT_TRUE(geom.call(a, "intersects", {Value(b)}).boolean());
  Object* apart = geom.make("Rectangle", {Value(20), Value(20), Value(1), Value(1)});
  EXPECT_EQ(geom.text(geom.call(a, "intersection", {Value(apart)}).object()), "(x=0, y=0, w=0, h=0)");
  EXPECT_FALSE(geom.call(a, "intersects", {Value(apart)}).boolean());
}

TEST(GeometryClasses, RectangleContainsIncludesTheTopLeftEdgesOnly) {
  Geom geom;
  Object* r = geom.make("Rectangle", {Value(0), Value(0), Value(10), Value(10)});
  struct Case {
    Value x, y;
    const char* expected;  // "true", "false" or "undefined"
  };
  // (10, 5) lies on the right edge and is outside. A NaN or non-numeric coordinate gives a result
  // that is not boolean.
  const Case cases[] = {
      {Value(0), Value(0), "true"},          {Value(10), Value(5), "false"},  {Value(9.9), Value(9.9), "true"},
      {Value(std::nan("")), Value(1), "undefined"}, {Value("a"), Value(1), "undefined"},
  };
  for (const Case& c : cases) {
    const Value result = geom.call(r, "contains", {c.x, c.y});
    const std::string got = result.isBoolean() ? (result.boolean() ? "true" : "false") : "undefined";
    EXPECT_EQ(got, c.expected);
  }
}

TEST(GeometryClasses, RectangleEdgesMoveWithoutMovingTheOppositeEdge) {
  Geom geom;
  Object* r = geom.make("Rectangle", {Value(10), Value(10), Value(20), Value(20)});
  // The accessor's setter is called directly. Setting left to 4 widens the rectangle from 20 to
  // 26, so the right edge stays at 30. Setting bottom to 50 with y at 10 makes the height 40.
  geom.runtime.callFunction(Value(r->proto()->own("left")->setter), r, std::vector<Value>{Value(4)});
  EXPECT_EQ(geom.text(r), "(x=4, y=10, w=26, h=20)");
  geom.runtime.callFunction(Value(r->proto()->own("bottom")->setter), r, std::vector<Value>{Value(50)});
  EXPECT_EQ(geom.text(r), "(x=4, y=10, w=26, h=40)");
}

TEST(GeometryClasses, PointDistanceAndInterpolation) {
  Geom geom;
  Object* a = geom.make("Point", {Value(0), Value(0)});
  Object* b = geom.make("Point", {Value(3), Value(4)});
  Object* constructor = geom.package->own("Point")->value.object();
  // distance and interpolate live on the constructor itself and are called with it as this. A
  // 3-4-5 triangle gives 5.
  const Value distance = geom.runtime.callFunction(constructor->own("distance")->value, constructor,
                                                   std::vector<Value>{Value(a), Value(b)});
  ASSERT_TRUE(distance.isNumber());
  EXPECT_DOUBLE_EQ(distance.number(), 5);
  const Value between = geom.runtime.callFunction(constructor->own("interpolate")->value, constructor,
                                                  std::vector<Value>{Value(a), Value(b), Value(0.25)});
  ASSERT_TRUE(between.isObject());
  // interpolate(a, b, f) is f of the way from b to a.
  EXPECT_EQ(geom.text(between.object()), "(x=2.25, y=3)");
  // normalize(10) scales the length-5 vector (3, 4) to length 10: (6, 8).
  geom.call(b, "normalize", {Value(10)});
  EXPECT_EQ(geom.text(b), "(x=6, y=8)");
}

}  // namespace
