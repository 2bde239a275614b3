/*
 * Records each FilmSettingsTarget call as a "what:value" string in calls, in call order, so a test
 * can compare the whole sequence of settings steps with one vector. Booleans are written as 1 or 0
 * and numbers in decimal, while Stop and Fullscreen carry no value.
 */
#pragma once
// A film-settings target that writes down every call, in order, as
// "what:value", for the tests of the settings file's start-up step.
#include <string>
#include <vector>

#include "player/core/FilmSettings.h"

namespace playertest {

class RecordingSettingsTarget final : public player::FilmSettingsTarget {
 public:
  // Only grows; a test reads or clears it between steps.
  std::vector<std::string> calls;
  void SetCaption(const std::string& caption) override { calls.push_back("caption:" + caption); }
  void SetMovie(const std::string& movie) override { calls.push_back("movie:" + movie); }
  void SetBackgroundColor(int colorNumber) override { calls.push_back("color:" + std::to_string(colorNumber)); }
  void Stop() override { calls.push_back("stop"); }
  void SetPlaying(bool playing) override { calls.push_back(std::string("playing:") + (playing ? "1" : "0")); }
  void SetLoop(bool loop) override { calls.push_back(std::string("loop:") + (loop ? "1" : "0")); }
  void SetMenu(bool menu) override { calls.push_back(std::string("menu:") + (menu ? "1" : "0")); }
  void SetQuality(int quality) override { calls.push_back("quality:" + std::to_string(quality)); }
  void SetQuality2(const std::string& quality) override { calls.push_back("quality2:" + quality); }
  void Fullscreen() override { calls.push_back("fullscreen"); }
};

}  // namespace playertest
