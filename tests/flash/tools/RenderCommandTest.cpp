// plyvanto-render as a command: what --info says about a film's tags, and
// that a picture of a film with bitmaps and morphs shows them.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <QTextStream>

#include "flash/swf/TagCodes.h"
#include "flash/tools/RenderCommand.h"
#include "flash/swf/writer/BitmapWriter.h"
#include "flash/swf/writer/MorphWriter.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace testsupport;
using namespace swf::writer;

struct Output {
  int code = 0;
  QString out;
  QString err;
};

// The streams write straight into the strings of `result`.
Output RunCommand(const QStringList& arguments) {
  Output result;
  QTextStream out(&result.out);
  QTextStream err(&result.err);
  result.code = flash::tools::RunRenderCommand(arguments, out, err);
  return result;
}

QStringList LinesWith(const QString& text, const QString& key) {
  QStringList found;
  for (const QString& line : text.split('\n')) {
    // Only lines starting with key + ": " count, so the key "tags" does not pick up "unsupported
    // tags: none"; "tags: End" yields "End".
    if (line.startsWith(key + QStringLiteral(": "))) found << line.mid(key.size() + 2);
  }
  return found;
}

std::string Save(const TempFolder& folder, const std::string& name, const SwfWriter& film) {
  return folder.write(name, film.text());
}

// All sixteen pixel bytes are zero here; the picture test fills them in.
LosslessBitmap RedPixels() { return {1, 5, 2, 2, 0, std::vector<uint8_t>(16, 0)}; }

TEST(RenderInfo, ListsTheTagKindsUsedAndThoseNotPlayed) {
  TempFolder folder;
  LosslessBitmap bitmap = RedPixels();
  ShapeBuilder square(3);
  square.fill1(square.addFill(BitmapFill(1, Scale(20, 20)))).rectangle(0, 0, 40, 40);
  SwfWriter film;
  film.setBackgroundColor({1, 2, 3, 255});
  DefineBitsLossless(film, 1, bitmap);
  film.defineShape(2, square);
  film.tag(swf::DefineBinaryData, std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0});
  film.tag(300, std::vector<uint8_t>{});  // no tag the format knows
  film.tag(swf::DefineBinaryData, std::vector<uint8_t>{2, 0, 0, 0, 0, 0, 0});  // listed once
  film.place(2, 1).showFrame();
  const Output result = RunCommand({QStringLiteral("--info"), QString::fromStdString(Save(folder, "film.swf", film))});
  ASSERT_EQ(result.code, 0) << result.err.toStdString();
  // Kinds appear in order of first use and only once each, an unknown code shows as "tag 300", and
  // End is listed though never written explicitly.
  EXPECT_EQ(LinesWith(result.out, QStringLiteral("tags")),
            QStringList{QStringLiteral(
                "SetBackgroundColor, DefineBitsLossless, DefineShape3, DefineBinaryData, tag 300, PlaceObject2, ShowFrame, End")});
  // DefineBinaryData and the unknown code are the kinds listed as not played.
  EXPECT_EQ(LinesWith(result.out, QStringLiteral("unsupported tags")), QStringList{QStringLiteral("DefineBinaryData, tag 300")});
  // Every line is one "key: value".
  for (const QString& line : result.out.trimmed().split('\n')) EXPECT_TRUE(line.contains(QStringLiteral(": "))) << line.toStdString();
}

TEST(RenderInfo, SaysNoneWhenEveryTagIsPlayed) {
  TempFolder folder;
  MorphBuilder morph(2);
  morph.addFill(SolidFill({1, 1, 1, 255}), SolidFill({2, 2, 2, 255}));
  morph.start().fill1(1).rectangle(0, 0, 100, 100);
  morph.end().rectangle(0, 0, 200, 200);
  SwfWriter film;
  DefineMorphShape(film, 1, morph).place(1, 1).showFrame();
  const Output result = RunCommand({QStringLiteral("--info"), QString::fromStdString(Save(folder, "morph.swf", film))});
  ASSERT_EQ(result.code, 0);
  EXPECT_EQ(LinesWith(result.out, QStringLiteral("tags")),
            QStringList{QStringLiteral("DefineMorphShape2, PlaceObject2, ShowFrame, End")});
  // When every kind is played, the list reads "none" and is not left empty.
  EXPECT_EQ(LinesWith(result.out, QStringLiteral("unsupported tags")), QStringList{QStringLiteral("none")});
}

// The picture of a film whose only content is a bitmap fill and a morph shows both.
TEST(RenderPicture, DrawsBitmapsAndMorphs) {
  TempFolder folder;
  LosslessBitmap bitmap = RedPixels();
  for (size_t i = 0; i < bitmap.pixels.size(); i += 4) bitmap.pixels[i + 1] = 255;  // red
  ShapeBuilder square(3);
  square.fill1(square.addFill(BitmapFill(1, Scale(500, 500)))).rectangle(0, 0, 1000, 1000);
  MorphBuilder morph(1);
  morph.addFill(SolidFill({0, 0, 255, 255}), SolidFill({0, 255, 0, 255}));
  morph.start().fill1(1).rectangle(1000, 0, 1000, 1000);
  morph.end().rectangle(1000, 0, 1000, 1000);
  swf::PlaceObjectTag atEnd;
  atEnd.depth = 2;
  atEnd.characterId = 3;
  // Ratio 65535 places the morph at its end shape, so its end fill, green, is the one drawn.
  atEnd.ratio = 65535;
  SwfWriter film;
  film.frameSize({0, 2000, 0, 1000}).setBackgroundColor({255, 255, 255, 255});
  DefineBitsLossless(film, 1, bitmap);
  film.defineShape(2, square);
  DefineMorphShape(film, 3, morph);
  film.place(2, 1).placeObject2(atEnd).showFrame();
  const std::string picture = folder.file("out.png");
  const Output result =
      RunCommand({QString::fromStdString(Save(folder, "film.swf", film)), QString::fromStdString(picture)});
  ASSERT_EQ(result.code, 0) << result.err.toStdString();
  const QImage image(QString::fromStdString(picture));
  // 2000 × 1000 twips at 20 twips a pixel gives 100 × 50 pixels; x = 25 falls in the bitmap square
  // and x = 75 in the morph from 1000 to 2000 twips.
  ASSERT_EQ(image.size(), QSize(100, 50));
  EXPECT_EQ(image.pixel(25, 25), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(75, 25), qRgb(0, 255, 0));
}

// --size: the longer side as asked, the other following the film's shape.
struct SizeCase {
  const char* label;
  swf::Rect frame;
  const char* size;
  QSize expected;
};

// Wide: 6000 / 8000 × 128 = 96. Tall: 2000 / 8000 × 256 = 64. A 10-pixel film is scaled up to 512,
// and 2048 is the largest accepted size.
const SizeCase kSizeCases[] = {
    {"Wide", {0, 8000, 0, 6000}, "128", {128, 96}},
    {"Tall", {0, 2000, 0, 8000}, "256", {64, 256}},
    {"SmallFilmGrows", {0, 200, 0, 200}, "512", {512, 512}},
    {"Largest", {0, 8000, 0, 6000}, "2048", {2048, 1536}},
};

class RenderSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(RenderSize, GivesTheLongerSide) {
  TempFolder folder;
  SwfWriter film;
  film.frameSize(GetParam().frame).setBackgroundColor({0, 0, 255, 255}).showFrame();
  const std::string picture = folder.file("thumb.png");
  const Output result = RunCommand({QStringLiteral("--size"), QString::fromLatin1(GetParam().size),
                                    QString::fromStdString(Save(folder, "film.swf", film)),
                                    QString::fromStdString(picture)});
  ASSERT_EQ(result.code, 0) << result.err.toStdString();
  const QImage image(QString::fromStdString(picture));
  EXPECT_EQ(image.size(), GetParam().expected);
  EXPECT_EQ(image.pixel(image.width() / 2, image.height() / 2), qRgb(0, 0, 255));
}

INSTANTIATE_TEST_SUITE_P(Cases, RenderSize, ::testing::ValuesIn(kSizeCases),
                         [](const auto& test) { return std::string(test.param.label); });

TEST(RenderArguments, WrongSizesAreRefusedWithTheUsage) {
  // Refused: zero, 2049, a non-number, --size with no value, and --size combined with --width.
  // Each gives code 2 and the usage text.
  for (const QStringList& arguments : {QStringList{"--size", "0", "a.swf", "b.png"},
                                       QStringList{"--size", "2049", "a.swf", "b.png"},
                                       QStringList{"--size", "x", "a.swf", "b.png"},
                                       QStringList{"a.swf", "b.png", "--size"},
                                       QStringList{"--size", "64", "--width", "10", "a.swf", "b.png"}}) {
    const Output result = RunCommand(arguments);
    EXPECT_EQ(result.code, 2) << arguments.join(' ').toStdString();
    EXPECT_TRUE(result.err.contains(QStringLiteral("usage:"))) << arguments.join(' ').toStdString();
  }
}

TEST(RenderArguments, HelpPrintsTheOptionsAndSucceeds) {
  const Output result = RunCommand({QStringLiteral("--help")});
  EXPECT_EQ(result.code, 0);
  EXPECT_TRUE(result.err.isEmpty());
  // Help goes to standard output only, with exit code 0.
  for (const char* option : {"--frame", "--size", "--info", "--trace", "--quality"})
    EXPECT_TRUE(result.out.contains(QLatin1String(option))) << option;
}

TEST(RenderArguments, OnlyASizeAsksForAThumbnail) {
  EXPECT_TRUE(flash::tools::AsksForThumbnail({"--size", "128", "a.swf", "b.png"}));
  EXPECT_FALSE(flash::tools::AsksForThumbnail({"a.swf", "b.png"}));
  EXPECT_FALSE(flash::tools::AsksForThumbnail({"--info", "a.swf"}));
}

}  // namespace
