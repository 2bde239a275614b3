#include "flash/control/FlashControl.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "common/FileExist.h"
#include "flash/control/FilmHost.h"
#include "flash/control/FilmKeys.h"
#include "flash/control/FilmLoader.h"
#include "flash/control/ScriptFetches.h"
#include "flash/control/FrameClock.h"
#include "flash/control/LoadStatusOverlay.h"
#include "flash/control/QualityNames.h"
#include "flash/control/SoundOutput.h"
#include "flash/movie/Movie.h"
#include "flash/render/ButtonHitTest.h"
#include "flash/render/FrameRenderer.h"
#include "platform/ColorNumber.h"
#include "platform/Desktop.h"
#include "flash/swf/FilmTwips.h"

namespace flash {

namespace {

// Where films keep their local shared objects: the user's data folder.
std::filesystem::path SharedObjectFolder() {
  const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  return data.isEmpty() ? std::filesystem::path() : std::filesystem::path(data.toStdString()) / "shared-objects";
}

// The engine's own version: 8.0.
constexpr int kEngineMajor = 8;
constexpr int kEngineMinor = 0;
// A film may declare any rate; ticks are kept between these.
constexpr double kSlowestRate = 1.0;
constexpr double kFastestRate = 120.0;
// A film that declares no rate at all is played at this one.
constexpr double kRateWhenNone = 12.0;
// With sound the timer wakes at least this often, to keep the device fed.
constexpr int kSoundWakeMs = 10;
const QString kInitialMovie = QStringLiteral("C:\\windows\\desktop\\flash.swf");
}  // namespace

struct FlashControl::State {
  QString movie;
  bool loop = false;
  bool playing = false;  // asked to play; only takes effect while there is a film
  int scaleMode = 0;
  int backgroundColor = -1;
  QualityLevel quality = QualityLevel::High;
  bool menu = true;
  QString wmode = QStringLiteral("Window");
  render::ZoomView zoom;

  FilmLoader* loader = nullptr;
  ScriptFetches* fetches = nullptr;  // the files scripts fetch over the network
  QTimer* frameTimer = nullptr;
  // Feeds the sound device while no frames run: a film that stopped itself
  // (a menu waiting for a click) still plays its buttons' sounds.
  QTimer* soundTimer = nullptr;
  bool paused = false;  // the host stopped the film (Stop, GotoFrame): its sound pauses too
  std::shared_ptr<const swf::Film> film;
  std::unique_ptr<movie::Movie> player;
  bool filmComplete = false;
  render::FrameRenderer renderer;
  render::ButtonHitTest hitTest;
  std::unique_ptr<FilmHost> host;
  movie::Limits limits;
  QString scriptsStopped;  // why the film's scripts were stopped; empty while they run
  bool clipLimitTold = false;  // the film was told it hit the limit of clips
  render::DrawList drawn;     // what the picture shows now
  bool drawnValid = false;    // false: the view changed, draw everything afresh
  QColor drawnBackground;
  QImage frameBuffer;

  SoundOutput* sound = nullptr;
  FrameClock clock;
  QElapsedTimer wall;          // the clock frames follow without a stream sound
  int soundVolume = 100;
  bool muted = false;
};

FlashControl::FlashControl(QWidget* parent) : QWidget(parent), state_(std::make_unique<State>()) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);  // buttons react to the pointer passing over them
  setFocusPolicy(Qt::StrongFocus);
  state_->host = std::make_unique<FilmHost>(
      [this] { toggleQuality(); }, [this](const std::string& line) { emit traced(QString::fromStdString(line)); },
      [this](const std::string& why) { onScriptsStopped(why); });
  state_->frameTimer = new QTimer(this);
  state_->frameTimer->setObjectName(QStringLiteral("FrameTimer"));
  state_->frameTimer->setTimerType(Qt::PreciseTimer);
  connect(state_->frameTimer, &QTimer::timeout, this, &FlashControl::advanceFrame);
  state_->sound = new SoundOutput(this);
  state_->soundTimer = new QTimer(this);
  state_->soundTimer->setObjectName(QStringLiteral("SoundTimer"));
  state_->soundTimer->setInterval(kSoundWakeMs);
  connect(state_->soundTimer, &QTimer::timeout, this, [this] {
    if (state_->player) state_->sound->pump(state_->player->sound());
    syncTimer();
  });
  state_->wall.start();
  state_->fetches = new ScriptFetches(this);
  state_->loader = new FilmLoader(this);
  connect(state_->loader, &FilmLoader::filmRead, this, &FlashControl::takeFilm);
  connect(state_->loader, &FilmLoader::failed, this, &FlashControl::filmFailed);
  connect(state_->loader, &FilmLoader::progress, this, &FlashControl::loadProgress);
  setMovie(kInitialMovie);
  StopPlay();  // created not playing, even when the initial film exists
  // Made after the initial film, which need not exist: its failure is no news.
  new LoadStatusOverlay(*this);
}

FlashControl::~FlashControl() = default;

QString FlashControl::Movie() const { return state_->movie; }

void FlashControl::setMovie(const QString& movie) {
  state_->movie = movie;
  dropFilm();
  state_->zoom = {};
  state_->playing = true;  // a new film starts playing as soon as it has frames
  state_->paused = false;
  state_->loader->load(movie);
  update();
}

void FlashControl::dropFilm() {
  state_->loader->cancel();
  state_->frameTimer->stop();
  state_->soundTimer->stop();
  state_->sound->reset();
  state_->sound->suspend();
  state_->player.reset();
  state_->fetches->clear();
  state_->film.reset();
  state_->filmComplete = false;
  state_->renderer.clear();
  state_->hitTest.clear();
  state_->drawn.clear();
  state_->drawnValid = false;
  state_->scriptsStopped.clear();
  state_->clipLimitTold = false;
  unsetCursor();
}

void FlashControl::takeFilm(std::shared_ptr<const swf::Film> film, bool complete) {
  // A film still arriving is read again as more of it comes: carry the frame
  // over to the fuller reading.
  const int frame = state_->player ? state_->player->currentFrame() : 0;
  const bool first = !state_->player;
  state_->renderer.clear();
  state_->hitTest.clear();
  state_->drawnValid = false;
  state_->film = std::move(film);
  state_->filmComplete = complete;
  // What the movie read before asked for its files; the new one asks anew.
  state_->player.reset();
  state_->fetches->clear();
  state_->player = std::make_unique<movie::Movie>(state_->film, state_->limits);
  state_->sound->open();
  state_->player->sound().mixer().setOutputRate(state_->sound->rate());
  // Streams read ahead as far as the device holds sound before it is heard.
  const double filmRate = std::max(kSlowestRate, state_->film->header.framesPerSecond());
  state_->player->sound().setReadAhead(1 + static_cast<int>(std::ceil(SoundOutput::kBufferSeconds * filmRate)));
  // Scripts stopped in a shorter reading stay stopped (before the host is
  // set: that is no news).
  if (!state_->scriptsStopped.isEmpty()) state_->player->stopScripts(state_->scriptsStopped.toStdString());
  state_->player->setHost(state_->host.get());
  // A film from disk may load the files beside it; one from the web loads
  // none but the sounds fetched from beside it. Sounds at http and https
  // addresses are fetched for either.
  const bool fromWeb = ClassifyMovieSource(state_->movie) == MovieSourceKind::WebAddress;
  if (ClassifyMovieSource(state_->movie) == MovieSourceKind::Path) {
    std::error_code error;
    const auto filmPath = std::filesystem::absolute(common::ResolveUserPath(state_->movie.toStdString()), error);
    if (!error) state_->player->setFilmFolder(filmPath.parent_path());
    if (!error) state_->player->setSharedObjectStore(movie::SharedObjectStore(SharedObjectFolder(), filmPath.string()));
  } else if (fromWeb) {
    state_->player->setSharedObjectStore(movie::SharedObjectStore(SharedObjectFolder(), state_->movie.trimmed().toStdString()));
  }
  state_->fetches->setBase(fromWeb ? QUrl(state_->movie.trimmed()) : QUrl());
  state_->player->setRemoteFiles(state_->fetches);
  state_->player->setLoop(state_->loop);
  tellViewSize();
  if (playsCode()) state_->playing = false;
  if (state_->playing) state_->player->play();
  if (first) {
    // The first frame's actions run now, after the play state is known, so
    // that a Stop there holds.
    state_->player->runPendingActions();
    state_->playing = state_->player->isPlaying();
  } else {
    // A fuller reading of the same film: its actions ran in the shorter one.
    state_->player->resumeAt(frame);
  }
  syncTimer();
  update();
  if (complete) emit movieLoaded(TotalFrames());
  if (first) emit frameChanged(CurrentFrame());
  tellClipLimit();
}

void FlashControl::tellClipLimit() {
  if (state_->clipLimitTold || !state_->player || state_->player->placementsRefused() == 0) return;
  state_->clipLimitTold = true;
  emit clipLimitReached(state_->limits.maxInstances);
}

void FlashControl::filmFailed(const QString& reason) {
  dropFilm();
  state_->playing = false;
  update();
  emit loadFailed(reason);
  emit movieLoaded(0);
}

bool FlashControl::playsCode() const { return state_->film && state_->film->usesActionScript3(); }

bool FlashControl::usesActionScript3() const { return playsCode(); }

bool FlashControl::ticks() const {
  // A film that stopped its main timeline still runs: its clips play on and
  // its scripts hear each frame. Only the host's Stop halts it.
  return state_->player != nullptr && !state_->paused && !playsCode();
}

void FlashControl::syncTimer() {
  const bool run = ticks();
  // Sound goes on while frames run, and in a film that stopped itself while
  // something is still to be heard; a film the host paused pauses its sound.
  const bool soundOn =
      run || (state_->player && !state_->paused && state_->player->sound().mixer().audible());
  if (soundOn && state_->sound->suspended()) state_->sound->resume();
  if (!soundOn && !state_->sound->suspended()) state_->sound->suspend();
  if (!run) {
    state_->frameTimer->stop();
    if (soundOn) {
      if (!state_->soundTimer->isActive()) state_->soundTimer->start();
    } else {
      state_->soundTimer->stop();
    }
    return;
  }
  state_->soundTimer->stop();
  double rate = state_->film->header.framesPerSecond();
  rate = rate <= 0 ? kRateWhenNone : std::clamp(rate, kSlowestRate, kFastestRate);
  state_->clock.setFramesPerSecond(rate);
  if (!state_->frameTimer->isActive()) {
    // Playing starts (or resumes): frames fall due from now.
    state_->clock.start(clockNow());
  }
  // Frames are counted by the clock; the timer only wakes the control, once
  // a frame, or with a sound device often enough to keep it fed.
  int interval = std::max(1, int(std::lround(1000.0 / rate)));
  if (state_->sound->available()) interval = std::min(interval, kSoundWakeMs);
  state_->frameTimer->setInterval(interval);
  if (!state_->frameTimer->isActive()) state_->frameTimer->start();
}

std::chrono::nanoseconds FlashControl::clockNow() {
  // While a stream sound plays to a device, the sound leads: frames follow
  // the sound heard (the stream reads its blocks ahead of the timeline).
  const auto wall = std::chrono::nanoseconds(state_->wall.nsecsElapsed());
  const auto heard = state_->sound->heard();
  const bool soundLeads =
      state_->player && state_->sound->available() && state_->player->sound().streamPlaying();
  return state_->clock.follow(wall, soundLeads ? std::optional(heard) : std::nullopt);
}

void FlashControl::advanceFrame() {
  movie::Movie* film = state_->player.get();
  if (film == nullptr || !ticks()) {
    syncTimer();
    return;
  }
  const int before = film->currentFrame();
  // Frames due run one after another; only the last is drawn.
  int ran = 0;
  for (int due = state_->clock.framesDue(clockNow()); due > 0 && ticks(); --due, ++ran) {
    const bool atLastArrived = film->currentFrame() == film->totalFrames() - 1;
    if (state_->playing && atLastArrived && !state_->filmComplete) break;  // wait for the next frames to arrive
    film->setLoop(state_->loop);
    film->tick();
    // The end of a film that does not loop, or a Stop among its actions.
    state_->playing = film->isPlaying();
  }
  state_->sound->pump(film->sound());
  syncTimer();
  // A wake-up only to feed the sound draws nothing.
  if (ran > 0) showFrameChange(before);
}

std::optional<movie::ButtonPath> FlashControl::buttonUnder(const QPointF& position) {
  if (!state_->player) return std::nullopt;
  const QTransform toDevice = viewTransform();
  bool invertible = false;
  const QPointF onStage = toDevice.inverted(&invertible).map(position);
  if (invertible) state_->player->pointerAt(swf::FilmTwipsToPixels(onStage.x()), swf::FilmTwipsToPixels(onStage.y()));
  auto button = state_->hitTest.buttonAt(*state_->player, toDevice, position);
  // A film may hide the pointer over it (Mouse.hide); otherwise buttons show a hand.
  if (!state_->player->pointerShown()) {
    setCursor(Qt::BlankCursor);
  } else if (button) {
    setCursor(Qt::PointingHandCursor);
  } else {
    unsetCursor();
  }
  return button;
}

void FlashControl::showActionResults(int frameBefore) {
  if (!state_->player) return;
  state_->playing = state_->player->isPlaying();
  syncTimer();
  showFrameChange(frameBefore);
}

void FlashControl::toggleQuality() {
  setQuality(static_cast<int>(QualityAntialiased(state_->quality) ? QualityLevel::Low : QualityLevel::High));
}

void FlashControl::onScriptsStopped(const std::string& why) {
  state_->scriptsStopped = QString::fromStdString(why);
  // This comes from inside the run: whoever hears the signal must not find
  // the movie half way through its actions.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (!state_->scriptsStopped.isEmpty()) emit scriptsStopped(state_->scriptsStopped);
      },
      Qt::QueuedConnection);
}

void FlashControl::mouseMoveEvent(QMouseEvent* event) {
  if (!state_->player) return;
  const int before = CurrentFrame();
  state_->player->pointerMoved(buttonUnder(event->position()));
  showActionResults(before);
}

void FlashControl::mousePressEvent(QMouseEvent* event) {
  if (!state_->player || event->button() != Qt::LeftButton) return;
  const int before = CurrentFrame();
  state_->player->pointerPressed(buttonUnder(event->position()));
  showActionResults(before);
}

void FlashControl::mouseReleaseEvent(QMouseEvent* event) {
  if (!state_->player || event->button() != Qt::LeftButton) return;
  const int before = CurrentFrame();
  state_->player->pointerReleased(buttonUnder(event->position()));
  showActionResults(before);
}

void FlashControl::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  if (!state_->player) return;
  const int before = CurrentFrame();
  unsetCursor();
  state_->player->pointerLeft();
  showActionResults(before);
}

bool FlashControl::event(QEvent* event) {
  // Tab belongs to the film (its own focus order) rather than to the window's.
  if (event->type() == QEvent::KeyPress && state_->player) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
      keyPressEvent(static_cast<QKeyEvent*>(event));
      return true;
    }
  }
  return QWidget::event(event);
}

void FlashControl::keyPressEvent(QKeyEvent* event) {
  const auto key = FilmKeyFor(event->key(), event->modifiers(), event->text());
  if (!state_->player || !key) return QWidget::keyPressEvent(event);
  const int before = CurrentFrame();
  state_->player->keyPressed(key->code, key->ascii);
  if (key->ascii >= 0x20 && key->ascii != 0x7F) {
    state_->player->textTyped(event->text().toStdU32String());
  } else {
    state_->player->editKey(key->code);
  }
  showActionResults(before);
}

void FlashControl::keyReleaseEvent(QKeyEvent* event) {
  const auto key = FilmKeyFor(event->key(), event->modifiers(), event->text());
  // A held key repeats its press; it is released once, when let go.
  if (!state_->player || !key || event->isAutoRepeat()) return QWidget::keyReleaseEvent(event);
  const int before = CurrentFrame();
  state_->player->keyReleased(key->code, key->ascii);
  showActionResults(before);
}

void FlashControl::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  // Keys let go elsewhere never come back here: none is held any more.
  if (state_->player) state_->player->releaseAllKeys();
}

void FlashControl::showFrameChange(int frameBefore) {
  repaintChanges();
  if (CurrentFrame() != frameBefore) emit frameChanged(CurrentFrame());
  tellClipLimit();
}

void FlashControl::repaintChanges() {
  if (!state_->drawnValid || !state_->player) {
    update();
    return;
  }
  render::DrawList now = state_->renderer.collect(*state_->player, viewTransform());
  if (backgroundColor() != state_->drawnBackground) {
    update();
  } else {
    const QRegion changed = render::ChangedRegion(state_->drawn, now) & rect();
    if (!changed.isEmpty()) update(changed);
  }
  state_->drawn = std::move(now);
}

QTransform FlashControl::viewTransform() const {
  if (!state_->player) return {};
  render::ViewSettings view;
  view.size = size();
  view.scaleMode = static_cast<render::ScaleMode>(state_->scaleMode);
  view.zoom = state_->zoom;
  return render::ViewTransform(*state_->player, view);
}

QColor FlashControl::backgroundColor() const {
  const int color = state_->backgroundColor;
  if (color >= 0) return platform::ToQColor(static_cast<platform::ColorNumber>(color));
  if (state_->player) {
    const swf::Rgba own = state_->player->backgroundColor();
    return QColor(own.r, own.g, own.b);
  }
  return QColor(Qt::white);
}

void FlashControl::viewChanged() {
  state_->drawnValid = false;
  update();
}

void FlashControl::Play() {
  if (!state_->player && !state_->loader->loading()) return;  // nothing to play
  if (playsCode()) return;  // ActionScript 3 films show their first frame only
  if (state_->player && !state_->loop && state_->filmComplete &&
      state_->player->currentFrame() == state_->player->totalFrames() - 1 && state_->player->totalFrames() > 1) {
    // Played to its end without looping: playing again starts over.
    GotoFrame(0);
  }
  state_->playing = true;
  state_->paused = false;
  if (state_->player) state_->player->play();
  syncTimer();
}

void FlashControl::Stop() {
  state_->playing = false;
  state_->paused = true;
  if (state_->player) state_->player->stop();
  syncTimer();
}

void FlashControl::StopPlay() { Stop(); }

void FlashControl::Rewind() { GotoFrame(0); }

void FlashControl::GotoFrame(int frame) {
  Stop();
  if (!state_->player) return;
  const int before = state_->player->currentFrame();
  const int target = std::clamp(frame, 0, std::max(0, state_->player->totalFrames() - 1));
  if (target == before) return;
  // Going to a frame from outside (stepping through the film) plays no sound.
  state_->player->sound().setQuiet(true);
  state_->player->gotoFrame(target);
  state_->player->sound().setQuiet(false);
  showActionResults(before);  // the frame's actions may play on
}

void FlashControl::Zoom(int percent) {
  state_->zoom.zoom(percent);
  viewChanged();
}

int FlashControl::FrameNum() const { return CurrentFrame(); }
void FlashControl::setFrameNum(int frame) { GotoFrame(frame); }
int FlashControl::CurrentFrame() const { return state_->player ? state_->player->currentFrame() : 0; }
int FlashControl::TotalFrames() const { return state_->player ? state_->player->totalFrames() : 0; }
bool FlashControl::Playing() const { return state_->playing; }

void FlashControl::setPlaying(bool playing) {
  if (playing) {
    Play();
  } else {
    Stop();
  }
}

bool FlashControl::Loop() const { return state_->loop; }

void FlashControl::setLoop(bool loop) {
  state_->loop = loop;
  if (state_->player) state_->player->setLoop(loop);
}

int FlashControl::ScaleMode() const { return state_->scaleMode; }

void FlashControl::setScaleMode(int mode) {
  if (!render::IsScaleMode(mode)) return;
  state_->scaleMode = mode;
  viewChanged();
}

int FlashControl::BackgroundColor() const { return state_->backgroundColor; }

void FlashControl::setBackgroundColor(int colorNumber) {
  state_->backgroundColor = colorNumber;
  update();
}

int FlashControl::Quality() const { return static_cast<int>(state_->quality); }

void FlashControl::setQuality(int quality) {
  if (const auto level = QualityFromNumber(quality)) {
    state_->quality = *level;
    update();
  }
}

QString FlashControl::Quality2() const { return QualityName(state_->quality); }

void FlashControl::setQuality2(const QString& quality) {
  if (const auto level = QualityFromName(quality)) {
    state_->quality = *level;
    update();
  }
}

bool FlashControl::Menu() const { return state_->menu; }
void FlashControl::setMenu(bool menu) { state_->menu = menu; }
QString FlashControl::WMode() const { return state_->wmode; }
void FlashControl::setWMode(const QString& mode) { state_->wmode = mode; }
int FlashControl::FlashVersion() const { return kEngineMajor * 0x10000 + kEngineMinor; }

int FlashControl::soundVolume() const { return state_->soundVolume; }

void FlashControl::setSoundVolume(int percent) {
  state_->soundVolume = std::clamp(percent, 0, 100);
  state_->sound->setVolume(state_->muted ? 0.0 : state_->soundVolume / 100.0);
}

bool FlashControl::muted() const { return state_->muted; }

void FlashControl::setMuted(bool muted) {
  state_->muted = muted;
  setSoundVolume(state_->soundVolume);
}

QString FlashControl::scriptsStoppedReason() const { return state_->scriptsStopped; }

void FlashControl::setMovieLimits(const movie::Limits& limits) { state_->limits = limits; }

QString FlashControl::aboutText() const {
  QString text = tr("Plyvanto Flash engine %1.%2").arg(kEngineMajor).arg(kEngineMinor);
  if (playsCode()) {
    text += QLatin1Char('\n') +
            tr("This film is made with ActionScript 3, which this engine does not play: "
               "only its first frame is shown.");
  }
  return text;
}

QMenu* FlashControl::createContextMenu(QWidget* parent) {
  auto* menu = new QMenu(parent);
  const auto add = [menu](const QString& name, const QString& text, auto&& handler) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    QObject::connect(action, &QAction::triggered, menu, handler);
    return action;
  };
  if (state_->menu) {
    add(QStringLiteral("ZoomIn"), tr("Zoom In"), [this] { Zoom(50); });
    add(QStringLiteral("ZoomOut"), tr("Zoom Out"), [this] { Zoom(200); });
    add(QStringLiteral("ShowAll"), tr("Show All"), [this] { Zoom(0); });
    menu->addSeparator();
    QMenu* qualityMenu = menu->addMenu(tr("Quality"));
    qualityMenu->setObjectName(QStringLiteral("Quality"));
    auto* qualityGroup = new QActionGroup(qualityMenu);
    for (const QualityLevel level : {QualityLevel::Low, QualityLevel::Medium, QualityLevel::High}) {
      QAction* action = qualityMenu->addAction(QualityName(level));
      action->setObjectName(QStringLiteral("Quality") + QualityName(level));
      action->setCheckable(true);
      action->setChecked(state_->quality == level);
      qualityGroup->addAction(action);
      connect(action, &QAction::triggered, menu, [this, level] { setQuality(static_cast<int>(level)); });
    }
    menu->addSeparator();
    QAction* play = add(QStringLiteral("Play"), tr("Play"), [this](bool checked) { setPlaying(checked); });
    play->setCheckable(true);
    play->setChecked(state_->playing);
    QAction* loop = add(QStringLiteral("Loop"), tr("Loop"), [this](bool checked) { setLoop(checked); });
    loop->setCheckable(true);
    loop->setChecked(state_->loop);
    menu->addSeparator();
    add(QStringLiteral("Rewind"), tr("Rewind"), [this] { Rewind(); });
    add(QStringLiteral("Forward"), tr("Forward"), [this] { GotoFrame(FrameNum() + 1); });
    add(QStringLiteral("Back"), tr("Back"), [this] { GotoFrame(FrameNum() - 1); });
    menu->addSeparator();
  }
  addSoundEntries(*menu);
  menu->addSeparator();
  add(QStringLiteral("About"), tr("About Plyvanto Flash engine %1.%2...").arg(kEngineMajor).arg(kEngineMinor),
      [this] {
        platform::desktop().ShowMessage(aboutText(), platform::MessageIcon::Information, QStringLiteral("Plyvanto"));
      });
  return menu;
}

void FlashControl::addSoundEntries(QMenu& menu) {
  QAction* mute = menu.addAction(tr("Mute"));
  mute->setObjectName(QStringLiteral("Mute"));
  mute->setCheckable(true);
  mute->setChecked(state_->muted);
  connect(mute, &QAction::triggered, &menu, [this](bool checked) {
    setMuted(checked);
    emit soundSettingsChosen();
  });
  QMenu* volumeMenu = menu.addMenu(tr("Volume"));
  volumeMenu->setObjectName(QStringLiteral("Volume"));
  auto* levels = new QActionGroup(volumeMenu);
  for (const int level : {100, 75, 50, 25, 10}) {
    QAction* action = volumeMenu->addAction(tr("%1 %").arg(level));
    action->setObjectName(QStringLiteral("Volume%1").arg(level));
    action->setCheckable(true);
    action->setChecked(state_->soundVolume == level);
    levels->addAction(action);
    connect(action, &QAction::triggered, &menu, [this, level] {
      setSoundVolume(level);
      emit soundSettingsChosen();
    });
  }
}

void FlashControl::paintEvent(QPaintEvent* event) {
  const QColor background = backgroundColor();
  state_->drawnBackground = background;
  QPainter painter(this);
  if (!state_->player) {
    painter.fillRect(event->rect(), background);
    return;
  }
  if (!state_->drawnValid) {
    state_->drawn = state_->renderer.collect(*state_->player, viewTransform());
    state_->drawnValid = true;
  }
  // The frame is painted into a picture of the control's size first (off the
  // GUI thread's fills, see SerialPainting.h), then the exposed part copied.
  // The picture has the screen's pixels, so that scaled screens show it sharp:
  // painting on it is in the control's coordinates, scaled by the ratio.
  const qreal ratio = devicePixelRatioF();
  const QSize pixels = (QSizeF(size()) * ratio).toSize();
  QImage& frame = state_->frameBuffer;
  if (frame.size() != pixels || frame.devicePixelRatio() != ratio) {
    frame = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(ratio);
  }
  if (frame.isNull()) {
    painter.fillRect(event->rect(), background);
    return;
  }
  state_->renderer.paintRegion(frame, state_->drawn, event->region(), background,
                               QualityAntialiased(state_->quality));
  for (const QRect& exposed : event->region()) {
    const QRectF source(QPointF(exposed.topLeft()) * ratio, QSizeF(exposed.size()) * ratio);
    painter.drawImage(QRectF(exposed), frame, source);
  }
}

void FlashControl::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  tellViewSize();
  viewChanged();
}

void FlashControl::tellViewSize() {
  // A widget not laid out yet has no size worth telling the film.
  if (state_->player && !size().isEmpty()) state_->player->setViewSize(width(), height());
}

void FlashControl::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createContextMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

}  // namespace flash
