// "&Load movie": pick a film on disk with the open dialog and play it.
#include "common/FileExist.h"
#include "common/Paths.h"
#include "flash/control/FlashControl.h"
#include "platform/Desktop.h"
#include "player/core/frmPlayer.h"

namespace player {

void frmPlayer::mloadmovie_Click() {
  // What to give back if the user changes their mind.
  const QString previousMovie = Player_->Movie();
  const int previousFrame = Player_->FrameNum();
  const bool wasPlaying = Player_->Playing();
  Player_->Stop();

  platform::Desktop& desktop = platform::desktop();
  const QString name = desktop.OpenFileName(QStringLiteral("Open movie..."), openDialogName_);
  // The dialog's name box keeps what it returned, so a later cancel returns it.
  openDialogName_ = name;

  if (name == QLatin1String("*.swf")) {
    Player_->setMovie(previousMovie);
    Player_->setFrameNum(previousFrame);
    if (wasPlaying) Player_->Play();
    return;
  }

  if (::FileExist(common::Trim(name.toStdString())) == kTrue) {
    Player_->setMovie(name);
    ShowFilmInCaption(Player_->Movie());
    Player_->Play();
    if (environment_.hooks.setFrameSliderMaximum) environment_.hooks.setFrameSliderMaximum(Player_->TotalFrames());
    return;
  }

  desktop.ShowMessage(QStringLiteral("File not found: ") + name + QLatin1Char('!'), platform::MessageIcon::Exclamation,
                      QStringLiteral("Plyvanto"));
  Player_->Play();
}

}  // namespace player
