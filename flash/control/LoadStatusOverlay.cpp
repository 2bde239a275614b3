#include "flash/control/LoadStatusOverlay.h"

#include <QEvent>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "flash/control/FlashControl.h"

namespace flash {

namespace {
constexpr int kMargin = 8;    // pixels between a note and the control's edge
constexpr int kPadding = 10;  // pixels between a note's edge and its text
constexpr int kBarHeight = 3;
constexpr int kMaxMessageWidth = 420;
const QColor kNoteBackground(0x20, 0x20, 0x20, 0xD8);
const QColor kNoteText(0xF0, 0xF0, 0xF0);
const QColor kBarColor(0x4A, 0x9E, 0xE8);
}  // namespace

LoadStatusOverlay::LoadStatusOverlay(FlashControl& control) : QWidget(&control), control_(control) {
  setObjectName(QStringLiteral("LoadStatusOverlay"));
  // The film area keeps its clicks, keys and context menu.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(control.rect());
  control.installEventFilter(this);
  hide();

  connect(&control, &FlashControl::loadProgress, this, &LoadStatusOverlay::showProgress);
  connect(&control, &FlashControl::loadFailed, this, &LoadStatusOverlay::showFailure);
  connect(&control, &FlashControl::movieLoaded, this, &LoadStatusOverlay::onMovieLoaded);
  connect(&control, &FlashControl::scriptsStopped, this, &LoadStatusOverlay::showScriptsStopped);
  connect(&control, &FlashControl::clipLimitReached, this, &LoadStatusOverlay::showClipLimit);
}

QString LoadStatusOverlay::ProgressText(qint64 received, qint64 total) {
  if (total > 0) {
    const qint64 percent = std::clamp<qint64>(received * 100 / total, 0, 100);
    return tr("Loading… %1%").arg(percent);
  }
  return tr("Loading… %1").arg(QLocale::c().formattedDataSize(std::max<qint64>(received, 0)));
}

QString LoadStatusOverlay::FailureText(const QString& reason) {
  const QString shownReason = reason.trimmed().isEmpty() ? tr("The film could not be read.") : reason.trimmed();
  return tr("This film could not be played.") + QLatin1Char('\n') + shownReason;
}

QString LoadStatusOverlay::ScriptsStoppedText(const QString& reason) {
  const QString shownReason = reason.trimmed().isEmpty() ? tr("a script would not end") : reason.trimmed();
  return tr("This film's scripts were stopped: %1.").arg(shownReason) + QLatin1Char('\n') +
         tr("The film goes on without them.");
}

QString LoadStatusOverlay::ClipLimitText(int limit) {
  return tr("This film made more than %1 clips at once.").arg(limit) + QLatin1Char('\n') +
         tr("The player leaves the rest out.");
}

QString LoadStatusOverlay::ActionScript3Text() {
  return tr("This film uses ActionScript 3, which this player does not play.") + QLatin1Char('\n') +
         tr("Only its first frame is shown.");
}

bool LoadStatusOverlay::scriptsStillStopped() const {
  return status_ == Status::ScriptsStopped && !control_.scriptsStoppedReason().isEmpty();
}

bool LoadStatusOverlay::lastingNotice() const {
  return scriptsStillStopped() || (status_ == Status::ClipLimit && control_.Movie() == movie_);
}

void LoadStatusOverlay::showProgress(qint64 received, qint64 total) {
  received_ = received;
  total_ = total;
  // The rest of a film whose scripts were stopped arrives without a note:
  // the stop is the news that matters.
  if (lastingNotice()) return;
  if (total > 0 && received >= total) {
    // Everything has arrived: the film plays on its own now.
    if (status_ == Status::Loading) clear();
    return;
  }
  setStatus(Status::Loading, ProgressText(received, total));
}

void LoadStatusOverlay::showFailure(const QString& reason) { setStatus(Status::Failed, FailureText(reason)); }

void LoadStatusOverlay::showScriptsStopped(const QString& reason) {
  setStatus(Status::ScriptsStopped, ScriptsStoppedText(reason));
}

void LoadStatusOverlay::showClipLimit(int limit) {
  if (scriptsStillStopped()) return;
  setStatus(Status::ClipLimit, ClipLimitText(limit));
}

void LoadStatusOverlay::clear() { setStatus(Status::None, QString()); }

void LoadStatusOverlay::onMovieLoaded(int totalFrames) {
  // The control reports a film once it is complete, and 0 frames after a
  // failure. A film that loaded, or any report about another film than the one
  // shown, ends what the overlay shows, except the news that the scripts of
  // the film now shown were stopped.
  if (lastingNotice()) return;
  if (totalFrames > 0 && control_.usesActionScript3()) {
    setStatus(Status::ActionScript3, ActionScript3Text());
    return;
  }
  if (totalFrames > 0 || control_.Movie() != movie_) clear();
}

void LoadStatusOverlay::setStatus(Status status, const QString& text) {
  status_ = status;
  text_ = text;
  movie_ = control_.Movie();
  setVisible(status != Status::None);
  if (isVisible()) raise();
  update();
}

bool LoadStatusOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &control_ && event->type() == QEvent::Resize) setGeometry(control_.rect());
  return QWidget::eventFilter(watched, event);
}

void LoadStatusOverlay::paintEvent(QPaintEvent*) {
  if (status_ == Status::None) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QFontMetrics metrics(font());
  const QRect area = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);

  QRect note;
  QRect textArea;
  if (status_ == Status::Loading) {
    // A small note in the bottom left corner, so the film above it stays in view.
    const QSize textSize = metrics.size(Qt::TextSingleLine, text_);
    note = QRect(0, 0, textSize.width() + 2 * kPadding, textSize.height() + 2 * kPadding);
    note.moveBottomLeft(area.bottomLeft());
    textArea = note.adjusted(kPadding, kPadding, -kPadding, -kPadding);
  } else {
    // The message wrapped to a readable width: in the middle of an empty
    // area, at the top of a film that plays on.
    const int width = std::min(area.width(), kMaxMessageWidth);
    const QRect bounds = metrics.boundingRect(QRect(0, 0, std::max(width - 2 * kPadding, 1), area.height()),
                                              Qt::AlignCenter | Qt::TextWordWrap, text_);
    note = QRect(0, 0, width, bounds.height() + 2 * kPadding);
    note.moveCenter(area.center());
    if (status_ == Status::ScriptsStopped || status_ == Status::ClipLimit || status_ == Status::ActionScript3) {
      note.moveTop(area.top());
    }
    textArea = note.adjusted(kPadding, kPadding, -kPadding, -kPadding);
  }

  QPainterPath shape;
  shape.addRoundedRect(note, 6, 6);
  painter.fillPath(shape, kNoteBackground);
  painter.setPen(kNoteText);
  painter.drawText(textArea, Qt::AlignCenter | Qt::TextWordWrap, text_);

  if (status_ == Status::Loading && total_ > 0) {
    const int filled = static_cast<int>(static_cast<double>(note.width() - 2 * kPadding) *
                                        std::clamp(static_cast<double>(received_) / static_cast<double>(total_), 0.0, 1.0));
    painter.fillRect(QRect(note.left() + kPadding, note.bottom() - kBarHeight - 2, filled, kBarHeight), kBarColor);
  }
}

}  // namespace flash
