#pragma once
// What the film area shows while a film is fetched from an address, when a
// film could not be loaded, and when its scripts were stopped: a small
// "Loading… 40%" note at the bottom while the download runs (the film may
// already play above it), a clear message in the middle when loading failed,
// instead of a blank area, and a note at the top when a script that would not
// end stopped the film's scripts (the film plays on below it), when the film
// made more clips than the player keeps, or when the film is made with
// ActionScript 3, which the player does not play.
//
// The overlay is a child of the control that covers it and lets every mouse
// event through; it follows the control's signals and needs nothing else.
#include <QString>
#include <QWidget>

namespace flash {

class FlashControl;

class LoadStatusOverlay : public QWidget {
  Q_OBJECT

 public:
  enum class Status { None, Loading, Failed, ScriptsStopped, ClipLimit, ActionScript3 };

  explicit LoadStatusOverlay(FlashControl& control);

  Status status() const { return status_; }
  // The text shown now; empty when nothing is shown.
  QString text() const { return text_; }

  // Bytes received so far and the total (-1 or 0 while unknown). A complete
  // download takes the note away.
  void showProgress(qint64 received, qint64 total);
  void showFailure(const QString& reason);
  // Stays until another film is set.
  void showScriptsStopped(const QString& reason);
  // Stays until another film is set, unless the scripts are stopped.
  void showClipLimit(int limit);
  void clear();

  // The texts, one place for each.
  static QString ProgressText(qint64 received, qint64 total);
  static QString FailureText(const QString& reason);
  static QString ScriptsStoppedText(const QString& reason);
  static QString ClipLimitText(int limit);
  static QString ActionScript3Text();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void onMovieLoaded(int totalFrames);
  // The notice of stopped scripts is shown and still true of the film shown.
  bool scriptsStillStopped() const;
  // A notice about the film shown that outlasts its loading.
  bool lastingNotice() const;
  void setStatus(Status status, const QString& text);

  FlashControl& control_;
  Status status_ = Status::None;
  QString text_;
  qint64 received_ = 0;
  qint64 total_ = -1;
  // The film the status is about; a status outlives no change of film.
  QString movie_;
};

}  // namespace flash
