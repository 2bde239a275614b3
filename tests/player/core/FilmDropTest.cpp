// What a drag onto the main window may carry: film files and web addresses.
#include "player/core/FilmDrop.h"

#include <gtest/gtest.h>

#include <QMimeData>
#include <QUrl>

#include "tests/player/core/CaseName.h"

namespace {

struct DropCase {
  const char* label;
  // Empty means the drag carries no URL list at all.
  QList<QUrl> urls;
  const char* text;      // nullptr: no text
  const char* expected;  // nullptr: nothing to play
};

class FilmDrop : public ::testing::TestWithParam<DropCase> {};

TEST_P(FilmDrop, FindsTheFilmToPlay) {
  QMimeData data;
  // Text-only cases set no URL list, so only the text is looked at.
  if (!GetParam().urls.isEmpty()) data.setUrls(GetParam().urls);
  if (GetParam().text != nullptr) data.setText(QString::fromUtf8(GetParam().text));
  const std::optional<QString> film = player::DroppedFilm(&data);
  if (GetParam().expected == nullptr) {
    // On failure, prints the film that should not have been found.
    EXPECT_FALSE(film.has_value()) << film.value_or(QString()).toStdString();
  } else {
    ASSERT_TRUE(film.has_value());
    EXPECT_EQ(*film, QString::fromUtf8(GetParam().expected));
  }
}

// The first URL that is http, https or a local file wins; text counts only when, once trimmed, it
// is a single http(s) address with a host; a file name given as text does not count.
const DropCase kDropCases[] = {
    {"LocalFile", {QUrl::fromLocalFile("/films/my film.swf")}, nullptr, "/films/my film.swf"},
    {"WebAddress", {QUrl("https://example.org/a.swf")}, nullptr, "https://example.org/a.swf"},
    {"PlainHttp", {QUrl("http://example.org/a.swf?x=1")}, nullptr, "http://example.org/a.swf?x=1"},
    {"FirstUsableOfSeveral", {QUrl("ftp://example.org/a.swf"), QUrl::fromLocalFile("/b.swf")}, nullptr, "/b.swf"},
    {"OtherSchemeOnly", {QUrl("ftp://example.org/a.swf")}, nullptr, nullptr},
    {"JavascriptAddress", {QUrl("javascript:alert(1)")}, nullptr, nullptr},
    {"AddressAsText", {}, "  https://example.org/a.swf \n", "https://example.org/a.swf"},
    {"WordsAsText", {}, "a film", nullptr},
    {"FileNameAsTextIsNoDrop", {}, "/films/a.swf", nullptr},
    {"TwoLinesOfText", {}, "https://example.org/a.swf\nhttps://example.org/b.swf", nullptr},
    {"AddressWithoutHost", {}, "http:///a.swf", nullptr},
    {"Nothing", {}, nullptr, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Drops, FilmDrop, ::testing::ValuesIn(kDropCases), playertest::CaseLabel());

// Null mime data yields nothing to play.
TEST(FilmDropWithoutData, IsNothing) { EXPECT_FALSE(player::DroppedFilm(nullptr).has_value()); }

}  // namespace
