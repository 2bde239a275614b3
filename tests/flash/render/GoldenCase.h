#pragma once
// Golden-picture cases: each folder under golden/ holds the code that makes one
// film (film.cpp) and the picture it must render to (expected.png).
//
// Pictures match when at most kMostDifferingShare of their pixels differ, a
// pixel differing when any of its channels is off by more than
// kChannelTolerance. That absorbs small anti-aliasing changes while a missing,
// moved or wrongly coloured shape fails.
#include <QSize>
#include <cstdint>
#include <string>
#include <vector>

#include "flash/render/StageView.h"

namespace movie {
class Movie;
}

namespace goldentest {

constexpr int kChannelTolerance = 24;
constexpr double kMostDifferingShare = 0.002;
// Text in the system's fonts: a new release of the font package may move an
// outline by a fraction of a pixel, which shows along every glyph's edge.
constexpr double kFontDifferingShare = 0.02;

struct GoldenCase {
  std::string name;  // the folder's name
  std::vector<uint8_t> film;
  QSize size;        // the picture's size; empty: the film's own size
  flash::render::ScaleMode scaleMode = flash::render::ScaleMode::ShowAll;
  std::vector<int> zooms;  // Zoom percentages applied in turn
  int ticks = 0;           // frame ticks before the picture is taken
  bool antialias = true;
  // Changes the movie after the ticks, before the picture (a button's look).
  void (*prepare)(movie::Movie&) = nullptr;
  double mostDifferingShare = kMostDifferingShare;
};

inline GoldenCase Case(std::string name, std::vector<uint8_t> film) {
  GoldenCase golden;
  golden.name = std::move(name);
  golden.film = std::move(film);
  return golden;
}

// Film folders register their case at start-up.
bool Register(GoldenCase (*make)());
std::vector<GoldenCase> AllCases();

}  // namespace goldentest
