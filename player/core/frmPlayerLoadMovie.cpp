// "&Load movie": pick a film on disk with the open dialog and play it; and
// the same for a film dropped onto the window.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

#include "common/FileExist.h"
#include "common/Paths.h"
#include "flash/control/FilmLoader.h"
#include "flash/control/FlashControl.h"
#include "platform/Desktop.h"
#include "player/core/FilmDrop.h"
#include "player/core/frmPlayer.h"

namespace player {

void frmPlayer::mloadmovie_Click() {
  const bool wasPlaying = Player_->Playing();
  Player_->Stop();

  platform::Desktop& desktop = platform::desktop();
  const QString initialName = openDialogName_;
  const QString name = desktop.OpenFileName(QStringLiteral("Open movie..."), initialName);
  // The dialog's name box keeps what it returned, so a later cancel returns it.
  openDialogName_ = name;

  // A cancelled dialog gives back its initial name. When that is no film, or
  // the film that is playing now, nothing is loaded: the film goes on where
  // it stopped, keeping its state (a film from the web is not fetched again),
  // and a player that never had a film shows nothing new.
  const bool cancelled = name == initialName;
  if (name == QLatin1String("*.swf") || (cancelled && name == Player_->Movie())) {
    if (wasPlaying) Player_->Play();
    return;
  }

  PlayChosenFilm(name);
}

void frmPlayer::PlayChosenFilm(const QString& name) {
  const bool webAddress = flash::ClassifyMovieSource(name) == flash::MovieSourceKind::WebAddress;
  if (webAddress || ::FileExist(common::Trim(name.toStdString())) == kTrue) {
    Player_->setMovie(name);
    ShowFilmInCaption(Player_->Movie());
    Player_->Play();
    if (environment_.hooks.setFrameSliderMaximum) environment_.hooks.setFrameSliderMaximum(Player_->TotalFrames());
    return;
  }

  platform::desktop().ShowMessage(QStringLiteral("File not found: ") + name + QLatin1Char('!'),
                                  platform::MessageIcon::Exclamation, QStringLiteral("Plyvanto"));
  Player_->Play();
}

// --- Films dropped onto the window ------------------------------------------------

void frmPlayer::dragEnterEvent(QDragEnterEvent* event) {
  if (isEnabled() && DroppedFilm(event->mimeData())) event->acceptProposedAction();
}

void frmPlayer::dragMoveEvent(QDragMoveEvent* event) {
  if (isEnabled() && DroppedFilm(event->mimeData())) event->acceptProposedAction();
}

void frmPlayer::dropEvent(QDropEvent* event) {
  const std::optional<QString> film = DroppedFilm(event->mimeData());
  if (!isEnabled() || !film) return;
  event->acceptProposedAction();
  PlayChosenFilm(*film);
}

}  // namespace player
