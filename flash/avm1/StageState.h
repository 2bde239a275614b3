#pragma once
// What the Stage object tells films about the player's view: the film's own
// frame size, the size of the view it is shown in, how it is scaled and
// aligned there, and whether it fills the screen.
#include <cstdint>
#include <string>
#include <string_view>

namespace avm1 {

// The screen films are told about (System.capabilities, full screen): the
// scripts get no view of the real one.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

enum class ScaleMode : uint8_t { ShowAll, ExactFit, NoBorder, NoScale };

// Stage.align as letters: any of left, top, right, bottom.
enum AlignEdge : uint8_t { AlignLeft = 1, AlignTop = 2, AlignRight = 4, AlignBottom = 8 };

class StageState {
 public:
  // The film's frame in pixels; until the host tells of its view the view
  // is taken to be as large as the film.
  void setFilmSize(int width, int height);
  void setViewSize(int width, int height);

  // Stage.width and Stage.height: the film's size, except that a film that
  // is not scaled sees the view it has (the screen when full screen).
  int width() const { return scaleMode == ScaleMode::NoScale ? viewWidth() : filmWidth_; }
  int height() const { return scaleMode == ScaleMode::NoScale ? viewHeight() : filmHeight_; }

  ScaleMode scaleMode = ScaleMode::ShowAll;
  uint8_t align = 0;  // AlignEdge bits
  bool showMenu = true;
  bool fullScreen = false;

 private:
  int viewWidth() const { return fullScreen ? kScreenWidth : viewWidth_; }
  int viewHeight() const { return fullScreen ? kScreenHeight : viewHeight_; }

  int filmWidth_ = 550;
  int filmHeight_ = 400;
  int viewWidth_ = 550;
  int viewHeight_ = 400;
  bool viewKnown_ = false;
};

// Stage.align reads every L, T, R or B in the text, in either case, and
// ignores the rest; it is written back in the order "LTRB".
uint8_t ParseAlign(std::string_view text);
std::string AlignText(uint8_t align);

// Stage.scaleMode: the four names in any case; anything else is showAll.
ScaleMode ParseScaleMode(std::string_view text);
const char* ScaleModeName(ScaleMode mode);

}  // namespace avm1
