// Renders each golden film and compares the picture with its expected.png.
// Set PLYVANTO_WRITE_EXPECTED=1 to write the pictures instead (then look at
// them before committing).
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <cstdlib>

#include "flash/movie/Movie.h"
#include "flash/render/FrameRenderer.h"
#include "flash/swf/Film.h"
#include "tests/flash/render/GoldenCase.h"

namespace {

using goldentest::GoldenCase;

QString ExpectedPath(const GoldenCase& golden) {
  return QStringLiteral(PLYVANTO_TEST_DATA_DIR "/golden/%1/expected.png").arg(QString::fromStdString(golden.name));
}

// Plays the film looping for the case's ticks, then runs prepare, then renders. A film that cannot
// be read gives a null image, which the test reports.
QImage Render(const GoldenCase& golden) {
  const swf::ReadResult result = swf::ReadFilm(golden.film);
  if (!result.film) return {};
  movie::Movie player(result.film);
  player.setLoop(true);
  player.play();
  for (int i = 0; i < golden.ticks; ++i) player.tick();
  if (golden.prepare) golden.prepare(player);
  flash::render::ViewSettings view;
  const swf::Rect& stage = result.film->header.frameSize;
  // Frame size is in twips, so a 4000 by 3000 twip stage gives a 200 by 150 pixel picture.
  view.size = golden.size.isEmpty() ? QSize(stage.width() / 20, stage.height() / 20) : golden.size;
  view.scaleMode = golden.scaleMode;
  for (int percent : golden.zooms) view.zoom.zoom(percent);
  view.antialias = golden.antialias;
  flash::render::FrameRenderer renderer;
  return renderer.renderImage(player, view).convertToFormat(QImage::Format_ARGB32);
}

// The share of pixels whose channels differ by more than the tolerance.
double DifferingShare(const QImage& actual, const QImage& expected) {
  // Reads expected with actual's dimensions, so callers must first check that both sizes match.
  long differing = 0;
  for (int y = 0; y < actual.height(); ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
    const auto* e = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
    for (int x = 0; x < actual.width(); ++x) {
      const int worst = std::max({std::abs(qRed(a[x]) - qRed(e[x])), std::abs(qGreen(a[x]) - qGreen(e[x])),
                                  std::abs(qBlue(a[x]) - qBlue(e[x])), std::abs(qAlpha(a[x]) - qAlpha(e[x]))});
      // A pixel counts only when its worst channel is off by more than 24. A difference of 24
      // passes, and 25 counts.
      if (worst > goldentest::kChannelTolerance) ++differing;
    }
  }
  // For example, 40 differing pixels in a 200 by 100 picture give 0.002, the default limit, which
  // still passes because the check is less-or-equal.
  return double(differing) / (double(actual.width()) * actual.height());
}

class GoldenPicture : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenPicture, MatchesExpectedPicture) {
  const GoldenCase& golden = GetParam();
  const QImage actual = Render(golden);
  ASSERT_FALSE(actual.isNull()) << "the film could not be read or rendered";
  const QString path = ExpectedPath(golden);
  if (qEnvironmentVariableIsSet("PLYVANTO_WRITE_EXPECTED")) {
    ASSERT_TRUE(actual.save(path, "PNG")) << path.toStdString();
    // In write mode the new picture replaces the expected one and the comparison is skipped.
    GTEST_SKIP() << "wrote " << path.toStdString();
  }
  const QImage expected = QImage(path).convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(expected.isNull()) << "no expected picture " << path.toStdString();
  ASSERT_EQ(actual.size(), expected.size());
  const double share = DifferingShare(actual, expected);
  EXPECT_LE(share, golden.mostDifferingShare) << "differing pixels: " << share * 100 << "%";
  if (share > golden.mostDifferingShare) {
    // Saves the failing picture to the working directory so it can be compared by eye.
    actual.save(QStringLiteral("%1-actual.png").arg(QString::fromStdString(golden.name)));
  }
}

// Each case's folder name becomes its test name.
INSTANTIATE_TEST_SUITE_P(Films, GoldenPicture, ::testing::ValuesIn(goldentest::AllCases()),
                         [](const ::testing::TestParamInfo<GoldenCase>& caseInfo) { return caseInfo.param.name; });

}  // namespace
