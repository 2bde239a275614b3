// flash.geom.Rectangle: x, y, width and height as ordinary properties, and
// edges and corners (left, right, topLeft, size...) worked out from them.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "flash/avm1/globals/GeomSupport.h"

namespace avm1 {

namespace {

struct Box {
  double x, y, width, height;
  double right() const { return x + width; }
  double bottom() const { return y + height; }
  // Also checks right and bottom, which are NaN when, for example, x is Infinity and width is
  // -Infinity.
  bool anyNaN() const { return std::isnan(x) || std::isnan(y) || std::isnan(right()) || std::isnan(bottom()); }
};

Box BoxOf(Activation& act, Object* object) {
  return {NumberMember(act, object, "x"), NumberMember(act, object, "y"), NumberMember(act, object, "width"),
          NumberMember(act, object, "height")};
}

// The argument as a rectangle; all NaN when it is no object.
Box OtherBox(Activation& act, std::span<const Value> args) {
  Object* other = Arg(args, 0).object();
  // Any non-object argument yields an all-NaN box, so union or intersection with it works on NaN.
  if (!other) return {std::nan(""), std::nan(""), std::nan(""), std::nan("")};
  return BoxOf(act, other);
}

Value NewRectangle(Activation& act, const Value& x, const Value& y, const Value& width, const Value& height) {
  const Value args[] = {x, y, width, height};
  // Builds through the Rectangle constructor stored on the runtime's prototypes, so that
  // constructor's setting of the members runs.
  return Construct(act, act.runtime().prototypes().rectangleClass, args);
}

void SetAll(Activation& act, Object* self, const Value& x, const Value& y, const Value& width, const Value& height) {
  SetMember(act, self, "x", x);
  SetMember(act, self, "y", y);
  SetMember(act, self, "width", width);
  SetMember(act, self, "height", height);
}

Value RectangleConstructor(Activation& act, Object* self, std::span<const Value> args) {
  // Without arguments the constructor calls setEmpty(), which scripts may replace.
  if (args.empty()) {
    // With no arguments, callMethod looks up setEmpty on the new object, so a replaced setEmpty
    // decides the initial members.
    act.callMethod(Value(self), "setEmpty", {});
  } else {
    SetAll(act, self, Arg(args, 0), Arg(args, 1), Arg(args, 2), Arg(args, 3));
  }
  return Value();
}

Value ToStringMethod(Activation& act, Object* self, std::span<const Value>) {
  return Value(Describe(act, self, {{"x", "x"}, {"y", "y"}, {"w", "width"}, {"h", "height"}}));
}

Value IsEmpty(Activation& act, Object* self, std::span<const Value>) {
  const double width = NumberMember(act, self, "width");
  const double height = NumberMember(act, self, "height");
  // Written with !(> 0) so that a NaN width or height counts as empty, as do zero and negative
  // sizes.
  return Value(!(width > 0) || !(height > 0));
}

Value SetEmpty(Activation& act, Object* self, std::span<const Value>) {
  SetAll(act, self, Value(0.0), Value(0.0), Value(0.0), Value(0.0));
  return Value();
}

Value Clone(Activation& act, Object* self, std::span<const Value>) {
  return NewRectangle(act, Member(act, self, "x"), Member(act, self, "y"), Member(act, self, "width"),
                      Member(act, self, "height"));
}

// The tests read as a script's comparisons joined by &&: the first that
// fails is the answer, false, or undefined when it compared a NaN.
using Pairs = std::initializer_list<std::pair<double, double>>;

// The atMost pairs are tested before the below pairs, so the first NaN or failing comparison in
// that order decides between undefined and false.
Value AllOf(Pairs atMost, Pairs below) {
  for (const auto& [a, b] : atMost) {
    if (std::isnan(a) || std::isnan(b)) return Value();
    if (!(a <= b)) return Value(false);
  }
  for (const auto& [a, b] : below) {
    if (std::isnan(a) || std::isnan(b)) return Value();
    if (!(a < b)) return Value(false);
  }
  return Value(true);
}

Value ContainsXY(const Box& box, double x, double y) {
  // Left and top edges are inclusive and right and bottom edges exclusive. For box (0, 0, 10, 10),
  // the point (0, 0) is inside and (10, 5) is not.
  return AllOf({{box.x, x}, {box.y, y}}, {{x, box.right()}, {y, box.bottom()}});
}

Value Contains(Activation& act, Object* self, std::span<const Value> args) {
  const double x = act.toNumber(Arg(args, 0));
  const double y = act.toNumber(Arg(args, 1));
  return ContainsXY(BoxOf(act, self), x, y);
}

Value ContainsPoint(Activation& act, Object* self, std::span<const Value> args) {
  Object* point = act.toObject(Arg(args, 0));
  const double x = NumberMember(act, point, "x");
  const double y = NumberMember(act, point, "y");
  return ContainsXY(BoxOf(act, self), x, y);
}

// The other's top left lies inside (its right and bottom edges may touch).
Value ContainsRectangle(Activation& act, Object* self, std::span<const Value> args) {
  // A non-object argument returns undefined, not false.
  if (!Arg(args, 0).isObject()) return Value();
  const Box box = BoxOf(act, self);
  const Box other = OtherBox(act, args);
  const Value topLeft = AllOf({{box.x, other.x}}, {{other.x, box.right()}});
  // Each stage returns early unless it is exactly true, so a NaN in an earlier stage gives
  // undefined even when later stages would give false.
  if (!topLeft.isBoolean() || !topLeft.boolean()) return topLeft;
  const Value top = AllOf({{box.y, other.y}}, {{other.y, box.bottom()}});
  if (!top.isBoolean() || !top.boolean()) return top;
  // For box (0, 0, 10, 10) and other (2, 2, 8, 8), the other's right edge is 10 ≤ 10, which
  // passes. For other (2, 2, 9, 1), the right edge is 11, which gives false.
  const Value right = AllOf({{other.right(), box.right()}}, {{box.x, other.right()}});
  if (!right.isBoolean() || !right.boolean()) return right;
  return AllOf({{other.bottom(), box.bottom()}}, {{box.y, other.bottom()}});
}

Value Intersects(Activation& act, Object* self, std::span<const Value> args) {
  if (!Arg(args, 0).isObject()) return Value(false);
  const Box box = BoxOf(act, self);
  const Box other = OtherBox(act, args);
  // Strict comparisons, so rectangles that share only an edge do not intersect, and any NaN makes
  // the answer false.
  return Value(box.x < other.right() && box.right() > other.x && box.y < other.bottom() && box.bottom() > other.y);
}

Value Intersection(Activation& act, Object* self, std::span<const Value> args) {
  const Box box = BoxOf(act, self);
  const Box other = OtherBox(act, args);
  double left = 0, top = 0, right = 0, bottom = 0;
  // Any NaN in either box leaves all four edges at 0.
  if (!box.anyNaN() && !other.anyNaN()) {
    left = std::max(box.x, other.x);
    top = std::max(box.y, other.y);
    right = std::min(box.right(), other.right());
    bottom = std::min(box.bottom(), other.bottom());
  }
  // No overlap also collapses to (0, 0, 0, 0). For example, (0, 0, 10, 10) with (5, 5, 10, 10)
  // gives (5, 5, 5, 5).
  if (right <= left || bottom <= top) left = top = right = bottom = 0;
  return NewRectangle(act, Value(left), Value(top), Value(right - left), Value(bottom - top));
}

// min and max where a NaN on either side wins, this rectangle's first.
double Pick(double mine, double theirs, bool smaller) {
  if (std::isnan(mine)) return mine;
  if (std::isnan(theirs)) return theirs;
  return smaller ? std::min(mine, theirs) : std::max(mine, theirs);
}

Value Union(Activation& act, Object* self, std::span<const Value> args) {
  const Box box = BoxOf(act, self);
  const Box other = OtherBox(act, args);
  const double left = Pick(box.x, other.x, true);
  const double top = Pick(box.y, other.y, true);
  // Width and height are far edge minus near edge. For example, (0, 0, 2, 2) with (5, 5, 1, 1)
  // gives left 0 and right 6, so width 6.
  const double width = Pick(box.right(), other.right(), false) - left;
  const double height = Pick(box.bottom(), other.bottom(), false) - top;
  return NewRectangle(act, Value(left), Value(top), Value(width), Value(height));
}

void Grow(Activation& act, Object* self, double dx, double dy) {
  const Box box = BoxOf(act, self);
  // Grows by dx and dy on every side. For example, (10, 10, 4, 4) inflated by (1, 2) becomes (9,
  // 8, 6, 8).
  SetAll(act, self, Value(box.x - dx), Value(box.y - dy), Value(box.width + dx * 2), Value(box.height + dy * 2));
}

Value Inflate(Activation& act, Object* self, std::span<const Value> args) {
  Grow(act, self, act.toNumber(Arg(args, 0)), act.toNumber(Arg(args, 1)));
  return Value();
}

Value InflatePoint(Activation& act, Object* self, std::span<const Value> args) {
  Object* point = act.toObject(Arg(args, 0));
  Grow(act, self, NumberMember(act, point, "x"), NumberMember(act, point, "y"));
  return Value();
}

void Move(Activation& act, Object* self, double dx, double dy) {
  const double x = NumberMember(act, self, "x");
  // Only x and y change; width and height stay, so the box keeps its size.
  const double y = NumberMember(act, self, "y");
  SetMember(act, self, "x", Value(x + dx));
  SetMember(act, self, "y", Value(y + dy));
}

Value Offset(Activation& act, Object* self, std::span<const Value> args) {
  Move(act, self, act.toNumber(Arg(args, 0)), act.toNumber(Arg(args, 1)));
  return Value();
}

Value OffsetPoint(Activation& act, Object* self, std::span<const Value> args) {
  Object* point = act.toObject(Arg(args, 0));
  Move(act, self, NumberMember(act, point, "x"), NumberMember(act, point, "y"));
  return Value();
}

Value Equals(Activation& act, Object* self, std::span<const Value> args) {
  Object* other = Arg(args, 0).object();
  if (!other) return Value(false);
  for (const char* name : {"x", "y", "width", "height"}) {
    if (!SameMember(Member(act, self, name), Member(act, other, name))) return Value(false);
  }
  // After the four members match, the other object must also be an instance of the stored
  // Rectangle class, so a plain object with equal members gives false.
  return Value(act.instanceOf(other, act.runtime().prototypes().rectangleClass));
}

// Moving the left or top edge keeps the opposite edge where it was.
void MoveStart(Activation& act, Object* self, const Value& edge, const char* position, const char* size) {
  // Both old values are read before any write. For example, x = 10 and width = 5 (right 15):
  // setting left to 12 gives width 5 + (10 - 12) = 3, and right stays 15.
  const double old = NumberMember(act, self, position);
  const double extent = NumberMember(act, self, size);
  // The edge is stored as the value given, while the width uses its number conversion.
  SetMember(act, self, position, edge);
  SetMember(act, self, size, Value(extent + (old - act.toNumber(edge))));
}

Value GetLeft(Activation& act, Object* self, std::span<const Value>) { return Member(act, self, "x"); }
Value GetTop(Activation& act, Object* self, std::span<const Value>) { return Member(act, self, "y"); }
Value SetLeft(Activation& act, Object* self, std::span<const Value> args) {
  MoveStart(act, self, Arg(args, 0), "x", "width");
  return Value();
}
Value SetTop(Activation& act, Object* self, std::span<const Value> args) {
  MoveStart(act, self, Arg(args, 0), "y", "height");
  return Value();
}

Value GetRight(Activation& act, Object* self, std::span<const Value>) { return Value(BoxOf(act, self).right()); }
Value GetBottom(Activation& act, Object* self, std::span<const Value>) { return Value(BoxOf(act, self).bottom()); }
Value SetRight(Activation& act, Object* self, std::span<const Value> args) {
  // A missing argument makes right NaN, so width becomes NaN.
  const double right = args.empty() ? std::nan("") : act.toNumber(args[0]);
  SetMember(act, self, "width", Value(right - NumberMember(act, self, "x")));
  return Value();
}
Value SetBottom(Activation& act, Object* self, std::span<const Value> args) {
  const double bottom = args.empty() ? std::nan("") : act.toNumber(args[0]);
  SetMember(act, self, "height", Value(bottom - NumberMember(act, self, "y")));
  return Value();
}

Value GetSize(Activation& act, Object* self, std::span<const Value>) {
  const Value args[] = {Member(act, self, "width"), Member(act, self, "height")};
  // size is a new Point built from the raw width and height values.
  return Construct(act, act.runtime().prototypes().pointClass, args);
}
Value SetSize(Activation& act, Object* self, std::span<const Value> args) {
  Object* size = Arg(args, 0).object();
  // The point's raw x and y values are copied straight into width and height.
  SetMember(act, self, "width", Member(act, size, "x"));
  SetMember(act, self, "height", Member(act, size, "y"));
  return Value();
}

Value GetTopLeft(Activation& act, Object* self, std::span<const Value>) {
  const Value args[] = {Member(act, self, "x"), Member(act, self, "y")};
  return Construct(act, act.runtime().prototypes().pointClass, args);
}
Value SetTopLeft(Activation& act, Object* self, std::span<const Value> args) {
  Object* corner = Arg(args, 0).object();
  const Value left = Member(act, corner, "x");
  const Value top = Member(act, corner, "y");
  // The old box is read before x and y are written, so width and height adjust to keep the right
  // and bottom edges fixed.
  const Box old = BoxOf(act, self);
  SetMember(act, self, "x", left);
  SetMember(act, self, "y", top);
  SetMember(act, self, "width", Value(old.width + (old.x - act.toNumber(left))));
  SetMember(act, self, "height", Value(old.height + (old.y - act.toNumber(top))));
  return Value();
}

Value GetBottomRight(Activation& act, Object* self, std::span<const Value>) {
  const Box box = BoxOf(act, self);
  // The result is a new Point; changing it does not change the rectangle.
  return NewPoint(act, box.right(), box.bottom());
}
Value SetBottomRight(Activation& act, Object* self, std::span<const Value> args) {
  Object* corner = act.toObject(Arg(args, 0));
  const double right = NumberMember(act, corner, "x");
  const double bottom = NumberMember(act, corner, "y");
  // Only width and height change; x and y stay, so the top-left corner is fixed.
  SetMember(act, self, "width", Value(right - NumberMember(act, self, "x")));
  SetMember(act, self, "height", Value(bottom - NumberMember(act, self, "y")));
  return Value();
}

}  // namespace

void InstallRectangleClass(Runtime& runtime, Object* package) {
  Object* prototype = runtime.makeObject();
  const NativeMethod methods[] = {
      {"clone", Clone},
      {"setEmpty", SetEmpty},
      {"isEmpty", IsEmpty},
      {"inflate", Inflate},
      {"inflatePoint", InflatePoint},
      {"offset", Offset},
      {"offsetPoint", OffsetPoint},
      {"contains", Contains},
      {"containsPoint", ContainsPoint},
      {"containsRectangle", ContainsRectangle},
      {"intersection", Intersection},
      {"intersects", Intersects},
      {"union", Union},
      {"equals", Equals},
      {"toString", ToStringMethod},
  };
  runtime.defineMethods(prototype, methods);
  const struct {
    const char* name;
    NativeFn get;
    NativeFn set;
  } accessors[] = {
      {"left", GetLeft, SetLeft},          {"right", GetRight, SetRight},
      {"top", GetTop, SetTop},             {"bottom", GetBottom, SetBottom},
      {"topLeft", GetTopLeft, SetTopLeft}, {"bottomRight", GetBottomRight, SetBottomRight},
      {"size", GetSize, SetSize},
  };
  // Each accessor gets its own getter and setter functions and is defined hidden.
  for (const auto& accessor : accessors) {
    prototype->defineAccessor(accessor.name, runtime.makeFunction(accessor.get), runtime.makeFunction(accessor.set),
                              kHidden);
  }
  FunctionObject* constructor = runtime.makeClass(RectangleConstructor, nullptr, prototype);
  // Stored so that NewRectangle and equals reach this constructor.
  runtime.prototypes().rectangleClass = constructor;
  package->define("Rectangle", Value(static_cast<Object*>(constructor)), kHidden);
}

}  // namespace avm1
