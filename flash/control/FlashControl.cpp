#include "flash/control/FlashControl.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QTimer>

#include "flash/control/QualityNames.h"
#include "flash/render/StageView.h"
#include "platform/Desktop.h"

namespace flash {

namespace {
// The engine's own version: 8.0.
constexpr int kEngineMajor = 8;
constexpr int kEngineMinor = 0;
const QString kInitialMovie = QStringLiteral("C:\\windows\\desktop\\flash.swf");
}  // namespace

struct FlashControl::State {
  QString movie = kInitialMovie;
  bool loop = false;
  bool playing = false;
  int scaleMode = 0;
  int backgroundColor = -1;
  QualityLevel quality = QualityLevel::High;
  bool menu = true;
  QString wmode = QStringLiteral("Window");
  render::ZoomView zoom;
  int currentFrame = 0;
  int totalFrames = 0;
  QTimer* frameTimer = nullptr;
};

FlashControl::FlashControl(QWidget* parent) : QWidget(parent), state_(std::make_unique<State>()) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  state_->frameTimer = new QTimer(this);
  state_->frameTimer->setObjectName(QStringLiteral("FrameTimer"));
  setMovie(kInitialMovie);
  StopPlay();
}

FlashControl::~FlashControl() = default;

QString FlashControl::Movie() const { return state_->movie; }

void FlashControl::setMovie(const QString& movie) {
  state_->movie = movie;
  state_->currentFrame = 0;
  state_->totalFrames = 0;
  state_->zoom = {};
  emit movieLoaded(0);
  update();
}

void FlashControl::Play() {
  if (state_->totalFrames == 0) return;
  state_->playing = true;
}

void FlashControl::Stop() {
  state_->playing = false;
  state_->frameTimer->stop();
}

void FlashControl::StopPlay() { Stop(); }

void FlashControl::Rewind() { GotoFrame(0); }

void FlashControl::GotoFrame(int frame) {
  Stop();
  if (state_->totalFrames == 0) return;
  const int target = std::clamp(frame, 0, state_->totalFrames - 1);
  if (target == state_->currentFrame) return;
  state_->currentFrame = target;
  emit frameChanged(target);
  update();
}

void FlashControl::Zoom(int percent) {
  state_->zoom.zoom(percent);
  update();
}

int FlashControl::FrameNum() const { return state_->currentFrame; }
void FlashControl::setFrameNum(int frame) { GotoFrame(frame); }
int FlashControl::CurrentFrame() const { return state_->currentFrame; }
int FlashControl::TotalFrames() const { return state_->totalFrames; }
bool FlashControl::Playing() const { return state_->playing; }

void FlashControl::setPlaying(bool playing) {
  if (playing) {
    Play();
  } else {
    Stop();
  }
}

bool FlashControl::Loop() const { return state_->loop; }
void FlashControl::setLoop(bool loop) { state_->loop = loop; }
int FlashControl::ScaleMode() const { return state_->scaleMode; }

void FlashControl::setScaleMode(int mode) {
  if (!render::IsScaleMode(mode)) return;
  state_->scaleMode = mode;
  update();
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

QString FlashControl::aboutText() const {
  return QStringLiteral("Plyvanto Flash engine %1.%2").arg(kEngineMajor).arg(kEngineMinor);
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
  add(QStringLiteral("About"), tr("About %1...").arg(aboutText().section(QLatin1Char('\n'), 0, 0)), [this] {
    platform::desktop().ShowMessage(aboutText(), platform::MessageIcon::Information, QStringLiteral("Plyvanto"));
  });
  return menu;
}

void FlashControl::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const int color = state_->backgroundColor;
  const QColor background = color >= 0 ? QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF)
                                       : QColor(Qt::white);
  painter.fillRect(event->rect(), background);
}

void FlashControl::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  update();
}

void FlashControl::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createContextMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

}  // namespace flash
