/*
 * Turns written films into parsed films and running movies for the tests, and renders display
 * lists as text or counts. Read parses the writer's bytes and reports a parse error, or the first
 * problem the reader recorded, as a failure of the running test, while still returning whatever
 * film it got, null included. Load hands that film and the limits to a Movie. Describe,
 * CountInstances and NestingDepth each go through a list in the order instances() yields and
 * recurse into any instance that carries a clip.
 */
#include "MovieTestFilms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "flash/swf/Film.h"

namespace movietest {

std::shared_ptr<const swf::Film> Read(const swf::writer::SwfWriter& writer) {
  const auto result = swf::ReadFilm(writer.bytes());
  EXPECT_TRUE(result.film) << result.error;
  // Only the first recorded problem is reported, and it does not stop the film being returned.
  if (result.film && !result.film->problems.empty()) ADD_FAILURE() << result.film->problems.front();
  return result.film;
}

std::unique_ptr<movie::Movie> Load(const swf::writer::SwfWriter& writer, movie::Limits limits) {
  return std::make_unique<movie::Movie>(Read(writer), limits);
}

swf::writer::ShapeBuilder Square(uint8_t red) {
  swf::writer::ShapeBuilder shape(3);
  shape.fill1(shape.addFill(swf::writer::SolidFill({red, 0, 0, 255}))).rectangle(0, 0, 100, 100);
  return shape;
}

std::string Describe(const movie::DisplayList& list, bool deep) {
  std::ostringstream out;
  for (const auto& [depth, instance] : list.instances()) {
    const auto& m = instance.matrix;
    const auto& cx = instance.colorTransform;
    out << depth << ":c" << instance.characterId << " m(" << m.a << ',' << m.b << ',' << m.c << ',' << m.d << ','
        << m.tx << ',' << m.ty << ")";
    // Only red multiplier, alpha multiplier and red add print: ColorTransform{128, 256, 256, 256,
    // 0, 0, 0, 0} shows as cx(128,256,0).
    if (!cx.isIdentity()) out << " cx(" << cx.redMult << ',' << cx.alphaMult << ',' << cx.redAdd << ')';
    if (instance.ratio) out << " r" << instance.ratio;
    if (!instance.name.empty()) out << " '" << instance.name << "'";
    if (instance.clipDepth) out << " clip" << instance.clipDepth;
    if (deep && instance.clip) {
      out << " f" << instance.clip->currentFrame() << "{" << Describe(instance.clip->displayList(), true) << "}";
    }
    out << "; ";
  }
  return out.str();
}

int CountInstances(const movie::DisplayList& list) {
  int count = 0;
  for (const auto& [depth, instance] : list.instances()) {
    ++count;
    // A sprite counts itself and everything inside it, so a sprite holding one square adds 2.
    if (instance.clip) count += CountInstances(instance.clip->displayList());
  }
  return count;
}

int NestingDepth(const movie::DisplayList& list) {
  int deepest = 0;
  for (const auto& [depth, instance] : list.instances()) {
    // A list of shapes alone gives 0; a sprite holding only a shape gives 1.
    if (instance.clip) deepest = std::max(deepest, 1 + NestingDepth(instance.clip->displayList()));
  }
  return deepest;
}

}  // namespace movietest
