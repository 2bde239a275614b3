#pragma once
// The Flash control: a widget that plays one film with our own engine. Every
// window that plays a film drives it through these operations.
//
// - Setting Movie loads that film (a path, or an http/https address, fetched in
//   the background) and starts it; reading Movie gives back the exact text last
//   set. A film that cannot be read shows the background and reports 0 frames.
//   No call ever fails, with or without a film.
// - Frames are numbered from 0. GotoFrame and setFrameNum go to a frame and stop
//   there; Rewind goes to frame 0. With Loop false the film stops at its last frame.
// - Zoom(0) shows the whole film again; Zoom(n) shows n% of the current view, so
//   zooms compound. ScaleMode 0 shows the whole film keeping its shape, 2 stretches
//   it to the control, 3 shows it at its own size.
// - BackgroundColor is a colour number 0x00BBGGRR; -1 means "the film's own".
// - FlashVersion is the engine's version, major * 0x10000 + minor.
// - Frame requests out of range are brought into range: a frame below 0 is frame
//   0 and a frame at or past TotalFrames is the last frame (so GotoFrame with
//   TotalFrames goes to the end). Without a film they do nothing.
// - ScaleMode keeps its value for modes 0 to 3 (1 fills the control, cutting off
//   what overflows); other numbers are ignored.
// - Quality and Quality2 name the same setting; unknown numbers and names are
//   ignored. Low and AutoLow draw without smoothing edges.
// - A timer at the film's rate runs only while the film plays; a stopped film,
//   or none, costs nothing. Only the changed part of the picture is redrawn.
// - While Menu is true a right-click offers Zoom In, Zoom Out, Show All, Quality,
//   Play, Loop, Rewind, Forward and Back; with Menu false only About remains.
// - The film's actions run as it plays: a Stop in the film stops the control
//   (Playing turns false and the timer stops). Buttons follow the mouse (the
//   cursor is a pointing hand over one) and run their actions; web pages a
//   film opens go to the browser through the desktop layer. What the film
//   traces is announced by the traced signal and goes nowhere else.
// - Sound plays through the default sound device at its rate. Frames fall due by
//   the time elapsed since playing started (a late timer costs no frames); when
//   the control falls behind, a few frames run before it draws again. While a
//   stream sound plays, frames follow the sound heard. A film paused by Stop
//   pauses its sound; GotoFrame plays none; a film that stopped itself plays
//   out what it started (its buttons' sounds too). Without a device the film
//   plays silently at the same pace and one line on standard error says so.
// - A script that would not end (too many actions, too long, too deep) stops
//   the film's scripts for good: the film plays on without them, and
//   scriptsStopped tells why (the overlay shows it in the film area).
#include <QColor>
#include <QString>
#include <QTransform>
#include <QWidget>
#include <chrono>
#include <memory>
#include <optional>

class QMenu;

namespace swf {
struct Film;
}

namespace movie {
struct ButtonPath;
struct Limits;
}

namespace flash {

class FlashControl : public QWidget {
  Q_OBJECT

 public:
  explicit FlashControl(QWidget* parent = nullptr);
  ~FlashControl() override;

  QString Movie() const;
  void setMovie(const QString& movie);

  void Play();
  void Stop();      // pauses
  void StopPlay();  // stops playing
  void Rewind();
  void GotoFrame(int frame);
  void Zoom(int percent);

  int FrameNum() const;
  void setFrameNum(int frame);
  int CurrentFrame() const;
  int TotalFrames() const;
  bool Playing() const;
  void setPlaying(bool playing);
  bool Loop() const;
  void setLoop(bool loop);
  int ScaleMode() const;
  void setScaleMode(int mode);
  int BackgroundColor() const;
  void setBackgroundColor(int colorNumber);
  int Quality() const;  // 0 low, 1 high, 2 auto-low, 3 auto-high, 4 medium, 5 best
  void setQuality(int quality);
  QString Quality2() const;  // "Low", "Medium", "High", "Best", "AutoLow", "AutoHigh"
  void setQuality2(const QString& quality);
  bool Menu() const;
  void setMenu(bool menu);
  QString WMode() const;
  void setWMode(const QString& mode);
  int FlashVersion() const;

  // Whether the film shown is made with ActionScript 3, which the engine does
  // not play: only its first frame is shown.
  bool usesActionScript3() const;

  // The player's sound settings, over whatever the film does: a volume of
  // 0 to 100 and a mute switch. Without a sound device they change nothing heard.
  int soundVolume() const;
  void setSoundVolume(int percent);
  bool muted() const;
  void setMuted(bool muted);

  // Why the current film's scripts were stopped; empty while they run.
  QString scriptsStoppedReason() const;
  // The bounds of the films set from now on (tests make them small).
  void setMovieLimits(const movie::Limits& limits);

  // The right-click menu as it stands now (it follows Menu, Playing, Loop and
  // Quality; its Mute and Volume entries are always there); the caller owns it.
  QMenu* createContextMenu(QWidget* parent = nullptr);
  // The text of the About entry's message: the engine's version, and for a film
  // with ActionScript 3 code that such code is not played.
  QString aboutText() const;

 signals:
  // The film named by Movie has been read (or failed: totalFrames is then 0).
  void movieLoaded(int totalFrames);
  // The current frame changed (by playing or by a call).
  void frameChanged(int frame);
  // A film fetched from an address: bytes received so far and the total
  // (-1 while unknown). Emitted while the download runs.
  void loadProgress(qint64 received, qint64 total);
  // The film named by Movie could not be loaded; `reason` is a sentence for the
  // user ("Host not found: example.org", "Not a Flash film", ...).
  void loadFailed(const QString& reason);
  // A line the film's actions traced (the Trace action).
  void traced(const QString& line);
  // The film's scripts were stopped; `reason` says why ("a script ran too
  // long"). Sent from the event loop, once the run that broke its bounds is over.
  void scriptsStopped(const QString& reason);
  // The film made more clips than the player keeps at once (`limit`); the
  // ones beyond are left out. Sent once for each film.
  void clipLimitReached(int limit);
  // The user changed the volume or the mute switch in the context menu (the
  // host keeps them for the next run).
  void soundSettingsChosen();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  // Mute, and a submenu of volume levels.
  void addSoundEntries(QMenu& menu);
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  // Whether frames run: a film is loaded, plays scripts of ours and the
  // host has not stopped it (the film's own stop() does not halt them).
  bool ticks() const;
  // Keys reach the film while the control has the keyboard focus, Tab
  // included; the window's shortcuts are taken before they come here.
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void takeFilm(std::shared_ptr<const swf::Film> film, bool complete);
  void filmFailed(const QString& reason);
  void dropFilm();
  bool playsCode() const;
  void syncTimer();
  void advanceFrame();
  // The time the frame clock follows now (wall clock, or the sound sent).
  std::chrono::nanoseconds clockNow();
  std::optional<movie::ButtonPath> buttonUnder(const QPointF& position);
  void showActionResults(int frameBefore);
  void toggleQuality();
  void onScriptsStopped(const std::string& why);
  void showFrameChange(int frameBefore);
  // Emits clipLimitReached the first time the film is refused a clip.
  void tellClipLimit();
  void repaintChanges();
  void viewChanged();
  // Tells the film the size of the view it is shown in (Stage).
  void tellViewSize();
  QTransform viewTransform() const;
  QColor backgroundColor() const;

  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace flash
