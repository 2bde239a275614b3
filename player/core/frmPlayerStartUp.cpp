// The load step of the main window: the road from process start to a visible
// window playing its film. Each step runs only if the steps before it did not
// end the program.
#include <QAction>
#include <QTimer>
#include <cstdio>

#include "common/FilmSettingsFile.h"
#include "flash/control/FlashControl.h"
#include "platform/Desktop.h"
#include "player/core/CommandLine.h"
#include "player/core/FilmSettings.h"
#include "player/core/FlashVersionGate.h"
#include "player/core/OptionMarkers.h"
#include "player/core/SoundSettings.h"
#include "player/core/frmPlayer.h"

namespace player {

namespace {

const QString kTitle = QStringLiteral("Plyvanto");

// The film settings act on the main window and its control.
class PlayerSettingsTarget final : public FilmSettingsTarget {
 public:
  // Holds references to the window and its control, so a target must not outlive the window; here
  // it lives for one ApplyFilmSettings call.
  explicit PlayerSettingsTarget(frmPlayer& window) : window_(window), control_(*window.Player()) {}

  void SetCaption(const std::string& caption) override { window_.setWindowTitle(QString::fromStdString(caption)); }
  void SetMovie(const std::string& movie) override { control_.setMovie(QString::fromStdString(movie)); }
  void SetBackgroundColor(int colorNumber) override { control_.setBackgroundColor(colorNumber); }
  void Stop() override { control_.Stop(); }
  void SetPlaying(bool playing) override { control_.setPlaying(playing); }
  void SetLoop(bool loop) override { control_.setLoop(loop); }
  void SetMenu(bool menu) override { control_.setMenu(menu); }
  void SetQuality(int quality) override { control_.setQuality(quality); }
  void SetQuality2(const std::string& quality) override { control_.setQuality2(QString::fromStdString(quality)); }
  // Goes through the menu command, so full screen from the film settings acts as if chosen from
  // the menu.
  void Fullscreen() override { window_.mfullscreen_Click(); }

 private:
  frmPlayer& window_;
  flash::FlashControl& control_;
};

// Runs a hook only when one is set: a part that left its hook empty simply has no step here.
template <class Hook, class... Args>
void Call(const Hook& hook, Args&&... args) {
  if (hook) hook(std::forward<Args>(args)...);
}

}  // namespace

void frmPlayer::Form_Load() {
  RunLoadSteps();
  // The start-up timer counts from the end of the load step, so that it cannot
  // tick while a message box of the load step is still open.
  if (!platform::desktop().ProgramEnded()) Timer_->start();
}

// Returns at the first step that ends the program, and also when the film settings find no film,
// which skips the closing hide and Stop.
void frmPlayer::RunLoadSteps() {
  platform::Desktop& desktop = platform::desktop();
  const std::string& folder = environment_.programFolder;

  // The two required markers: without them the installation is broken.
  for (const auto& [name, shown] : {std::pair{marker::kOption, "OPTIONS\\OPTION.PVO"}, {marker::kMk, "OPTIONS\\MK.PVO"}}) {
    if (!OptionFilePresent(folder, name)) {
      desktop.ShowMessage(QStringLiteral("Plyvanto couldnt find %1,\rplease reinstall Plyvanto.").arg(QLatin1String(shown)),
                          platform::MessageIcon::Exclamation, kTitle);
      desktop.EndProgram();
      return;
    }
  }

  Call(environment_.hooks.showPromotionBanner);
  ApplyOptionMarkers();

  // Visible while the remaining steps run; the hide at the end undoes this until the start-up
  // timer shows the window again.
  show();

  const QString& commandLine = environment_.commandLine;
  if (NamesExistingFilm(commandLine)) {
    Player_->setMovie(commandLine);
    ShowFilmInCaption(commandLine);
  }
  if (IsMenuSwitch(commandLine)) mmenuin_Click();

  Player_->Play();

  // A version reader from the environment takes the place of the control's own FlashVersion.
  const std::function<int()> readVersion =
      environment_.flashVersion ? environment_.flashVersion : [this] { return Player_->FlashVersion(); };
  CheckFlashVersion(folder, readVersion, desktop);
  // The version check receives the desktop; once it has ended the program, nothing after it runs
  // and Form_Load starts no timer.
  if (desktop.ProgramEnded()) return;

  if (ProgramFilePresent(folder, common::filmsettings::kFileName)) {
    PlayerSettingsTarget target(*this);
    const FilmSettingsResult settings = ApplyFilmSettings(folder, target);
    // Kept for Timer_Timer, which plays the film only while this stays true.
    playAtStartUp_ = settings.playAtStartUp;
    // With no film found the load step stops here, so the slider maximum, the hide and the Stop
    // below are skipped.
    if (!settings.filmFound) return;
  }

  Call(environment_.hooks.setFrameSliderMaximum, Player_->TotalFrames());
  // Hidden for a moment: the start-up's show request and the start-up timer show
  // the window again.
  hide();
  // Stopped until Timer_Timer, 5 milliseconds after the load step, plays it again if
  // playAtStartUp_ allows.
  Player_->Stop();
}

// Called from the constructor, before the load step, so the stored volume is set before any film
// plays.
void frmPlayer::ApplySoundSettings() {
  const SoundSettings stored = ReadSoundSettings(environment_.programFolder);
  Player_->setSoundVolume(stored.volume);
  Player_->setMuted(stored.muted);
  // Each choice in the film's context menu rewrites the whole file with the control's current
  // volume and mute state.
  connect(Player_, &flash::FlashControl::soundSettingsChosen, this, [this] {
    const QString failure =
        StoreSoundSettings(environment_.programFolder, {Player_->soundVolume(), Player_->muted()});
    if (!failure.isEmpty()) {
      // A failed write is only reported on standard error; the control keeps the chosen values for
      // this run.
      std::fprintf(stderr, "plyvanto: the sound settings cannot be kept: %s\n", qPrintable(failure));
    }
  });
}

void frmPlayer::ApplyOptionMarkers() {
  const std::string& folder = environment_.programFolder;
  PartHooks& hooks = environment_.hooks;

  if (OptionFilePresent(folder, marker::kHideExtras)) {
    SetExtrasMenuShown(false);
    Call(hooks.selectExtrasDisabledInSetup);
  }

  QAction* bar = menuItem(QStringLiteral("mbar"));
  if (OptionFilePresent(folder, marker::kHideBar)) {
    Call(hooks.setAddressBarActive, false);
    bar->setEnabled(false);
    bar->setChecked(false);
  } else {
    Call(hooks.setAddressBarActive, true);
    bar->setEnabled(true);
  }

  if (OptionFilePresent(folder, marker::kRunMax)) {
    setWindowState(windowState() | Qt::WindowMaximized);
    Call(hooks.checkStartMaximizedInSetup);
  }

  if (OptionFilePresent(folder, marker::kDebug)) Call(hooks.showDebugConsole);

  SkinStart skins;
  // A noSkin marker wins: the info and panel skin markers are then not checked, and applySkins
  // gets no skin files.
  skins.noSkin = OptionFilePresent(folder, marker::kNoSkin);
  if (!skins.noSkin) {
    if (OptionFilePresent(folder, marker::kInfoSkin)) skins.infoSkinFile = OptionFilePath(folder, marker::kInfoSkin);
    if (OptionFilePresent(folder, marker::kPanelSkin)) skins.panelSkinFile = OptionFilePath(folder, marker::kPanelSkin);
  }
  Call(hooks.applySkins, skins);
}

// Stops itself after the first tick, so the start-up show and play happen once.
void frmPlayer::Timer_Timer() {
  show();
  if (playAtStartUp_) Player_->Play();
  Timer_->stop();
}

}  // namespace player
