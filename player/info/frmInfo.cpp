#include "player/info/frmInfo.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include "flash/control/FlashControl.h"
#include "platform/WindowTwips.h"
#include "player/info/Controls.h"
#include "player/info/ShapeWidget.h"
#include "player/info/SkinFiles.h"
#include "player/info/WindowDrag.h"

namespace player {

frmInfo::frmInfo(flash::FlashControl& player, Links links)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), player_(player), links_(std::move(links)) {
  setObjectName("frmInfo");
  setWindowTitle("Film Information");
  setFixedSize(platform::TwipsRect(0, 0, 4680, 4740).size());

  Timer_ = new QTimer(this);
  Timer_->setObjectName("Timer");
  Timer_->setInterval(kRefreshIntervalMs);
  connect(Timer_, &QTimer::timeout, this, &frmInfo::Timer_Timer);
  // Between timer ticks each new frame refreshes the window at once.
  connect(&player_, &flash::FlashControl::frameChanged, this, [this] {
    if (Timer_->isActive()) Timer_Timer();
  });
  // However a film arrives (the open dialog, the history bar, the address
  // dialog), the slider's upper end follows the film's frame count.
  connect(&player_, &flash::FlashControl::movieLoaded, this, &frmInfo::SetFrameSliderMax);

  // Siblings stack in creation order (the last one on top): pictures, labels and
  // shapes come first, in reverse of their listing so the first listed lies on
  // top, and every windowed control lies above them.
  CreatePictures();
  CreateControls();
}

void frmInfo::CreatePictures() {
  Image1_ = new QLabel(this);
  Image1_->setObjectName("Image1");
  Image1_->setPixmap(info::InfoSkinPicture());
  Image1_->move(platform::TwipsRect(0, 360, 0, 0).topLeft());
  Image1_->resize(Image1_->pixmap().size());

  auto* shape3 = new info::ShapeWidget(info::ShapeWidget::Style::Outline, Qt::gray, this);
  shape3->setObjectName("Shape3");
  platform::PlaceInTwips(shape3, 0, 360, 4680, 4380);

  info::MakeCaptionLabel(this, "Label1", "Current Frame:", platform::TwipsRect(120, 1320, 1095, 255));
  FrameTXT_ = info::MakeTransparentLabel(this, "FrameTXT", "?", platform::TwipsRect(1320, 1320, 3255, 735));
  FrameTXT_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  info::MakeCaptionLabel(this, "Label2", "Flash version:", platform::TwipsRect(120, 2280, 975, 255));
  FlashTXT_ = info::MakeTransparentLabel(this, "FlashTXT", "?", platform::TwipsRect(1320, 2280, 3255, 255));
  info::MakeCaptionLabel(this, "Label3", "GoTo Frame:", platform::TwipsRect(120, 2760, 975, 255));

  Shape1_ = new info::ShapeWidget(info::ShapeWidget::Style::Filled, Qt::red, this);
  Shape1_->setObjectName("Shape1");
  platform::PlaceInTwips(Shape1_, 120, 360, 735, 735);
  Shape2_ = new info::ShapeWidget(info::ShapeWidget::Style::Filled, Qt::red, this);
  Shape2_->setObjectName("Shape2");
  platform::PlaceInTwips(Shape2_, 960, 360, 735, 375);

  info::MakeCaptionLabel(this, "Label4", "Zoom Factor:", platform::TwipsRect(120, 3120, 975, 255));

  auto* image2 = new QLabel(this);
  image2->setObjectName("Image2");
  image2->setPixmap(info::TitleStripPicture());
  platform::PlaceInTwips(image2, 0, 0, 4680, 360);
  new WindowDragHandle(image2);  // the title strip is the only way to move the window
}

void frmInfo::CreateControls() {
  auto* closeButton = new QPushButton("Close &information", this);
  closeButton->setObjectName("CloseBTN");
  platform::PlaceInTwips(closeButton, 2520, 4080, 2055, 375);
  connect(closeButton, &QPushButton::clicked, this, &frmInfo::CloseBTN_Click);

  // The picture buttons, each with its icon fitted to the button.
  struct PictureButtonPlace {
    const char* name;
    info::ButtonPicture picture;
    int left, top, width, height;
    void (frmInfo::*handler)();
  };
  const PictureButtonPlace buttons[] = {
      {"Command1", info::ButtonPicture::Play, 120, 480, 735, 735, &frmInfo::Command1_Click},
      {"Command2", info::ButtonPicture::GoToEnd, 2640, 480, 735, 735, &frmInfo::Command2_Click},
      {"Command3", info::ButtonPicture::Stop, 960, 480, 735, 735, &frmInfo::Command3_Click},
      {"Command4", info::ButtonPicture::Rewind, 1800, 480, 735, 735, &frmInfo::Command4_Click},
  };
  for (const auto& place : buttons) {
    QPushButton* button = info::MakePictureButton(this, place.name, place.picture,
                                                  platform::TwipsRect(place.left, place.top, place.width, place.height));
    connect(button, &QPushButton::clicked, this, place.handler);
  }

  Check4_ = new QToolButton(this);
  Check4_->setObjectName("Check4");
  Check4_->setCheckable(true);
  Check4_->setToolTip("Loop");
  platform::PlaceInTwips(Check4_, 3480, 480, 855, 735);
  Check4_->setIconSize(Check4_->size() - QSize(10, 10));
  Check4_->setIcon(info::DrawButtonPicture(info::ButtonPicture::Loop, Check4_->iconSize()));
  connect(Check4_, &QToolButton::clicked, this, &frmInfo::Check4_Click);

  // The zoom choices: option buttons drawn as pushable magnifier pictures.
  auto* zoomFrame = new QFrame(this);
  zoomFrame->setObjectName("ZoomFRA");
  zoomFrame->setFrameShape(QFrame::NoFrame);
  platform::PlaceInTwips(zoomFrame, 1320, 3120, 2895, 615);
  struct ZoomChoice {
    const char* name;
    const char* caption;
    int left;
    int percent;  // 0: the whole film again ("None")
  };
  const ZoomChoice choices[] = {
      {"Option1", "None", 0, 0},  {"Option2", "1", 600, 80},  {"Option3", "2", 1200, 70},
      {"Option4", "3", 1800, 50}, {"Option5", "4", 2400, 10},
  };
  for (const auto& choice : choices) {
    auto* option = new QToolButton(zoomFrame);
    option->setObjectName(choice.name);
    option->setText(choice.caption);
    option->setCheckable(true);
    option->setAutoExclusive(true);
    option->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    option->setIcon(info::DrawButtonPicture(info::ButtonPicture::Magnifier, QSize(20, 20)));
    option->setIconSize(QSize(20, 20));
    platform::PlaceInTwips(option, choice.left, 0, 495, 615);
    if (choice.percent == 0) {
      option->setChecked(true);
      connect(option, &QToolButton::clicked, this, &frmInfo::Option1_Click);
    } else {
      connect(option, &QToolButton::clicked, this, [this, percent = choice.percent] { ZoomBy(percent); });
    }
  }

  struct StepButton {
    const char* name;
    info::ButtonPicture picture;
    int left;
    void (frmInfo::*handler)();
  };
  const StepButton steps[] = {
      {"Command5", info::ButtonPicture::PreviousFrame, 1800, &frmInfo::Command5_Click},
      {"Command6", info::ButtonPicture::NextFrame, 2640, &frmInfo::Command6_Click},
  };
  for (const auto& step : steps) {
    QPushButton* button =
        info::MakePictureButton(this, step.name, step.picture, platform::TwipsRect(step.left, 960, 735, 255));
    connect(button, &QPushButton::clicked, this, step.handler);
  }

  // The slider jumps only on the user's actions (drag, click, keys, wheel):
  // actionTriggered never comes for the timer's setValue, so the refresh pass
  // can set the position without disturbing the film.
  frmBRW_ = new QSlider(Qt::Horizontal, this);
  frmBRW_->setObjectName("frmBRW");
  frmBRW_->setRange(0, 0);
  platform::PlaceInTwips(frmBRW_, 1200, 2640, 3255, 375);
  connect(frmBRW_, &QSlider::actionTriggered, this, &frmInfo::frmBRW_Scroll);

  auto* closeX = info::MakeCloseXButton(this, "Command7", platform::TwipsRect(4320, 30, 300, 290));
  connect(closeX, &QPushButton::clicked, this, &frmInfo::CloseBTN_Click);
}

void frmInfo::Form_Load() {
  if (NoSkinMarkerPresent(links_.programFolder)) {
    SetSkinVisible(false);
    if (links_.hidePanelSkin) links_.hidePanelSkin();
  }
  Check4_->setChecked(player_.Loop());
}

void frmInfo::ToggleInfoWindow(ToggleSource source) {
  SetFrameSliderMax(player_.TotalFrames());
  WriteFlashVersion();
  if (isVisible()) {
    Timer_->stop();
    hide();
    return;
  }
  Timer_->start();
  if (source == ToggleSource::Menu) TimerRec();
  show();
}

void frmInfo::WriteFlashVersion() { FlashTXT_->setText(QString::number(player_.FlashVersion())); }

void frmInfo::TimerRec() {
  ShowPlayingIndicator(player_.Playing());
  const int frame = player_.CurrentFrame();
  // While the user holds the thumb the slider stays where the hand put it.
  if (!frmBRW_->isSliderDown()) frmBRW_->setValue(frame);
  SetFrameText(QString::number(frame));
}

void frmInfo::Timer_Timer() {
  Check4_->setChecked(player_.Loop());
  if (player_.Movie().isEmpty()) {
    // No film is named: there is no frame to show, and the window goes on.
    ShowPlayingIndicator(player_.Playing());
    SetFrameText("?");
    return;
  }
  TimerRec();
}

void frmInfo::SetFrameSliderMax(int maximum) { frmBRW_->setMaximum(maximum); }

bool frmInfo::LoadSkin(const std::string& path) {
  const std::optional<QPixmap> picture = ReadSkinPicture(path);
  if (!picture) return false;
  Image1_->setPixmap(*picture);
  Image1_->resize(picture->size());
  return true;
}

void frmInfo::SetSkinVisible(bool visible) { Image1_->setVisible(visible); }

bool frmInfo::IsSkinVisible() const { return !Image1_->isHidden(); }

bool frmInfo::IsTimerOn() const { return Timer_->isActive(); }

void frmInfo::closeEvent(QCloseEvent* event) {
  // Closed by the window system (Alt+F4; there is no close box): the same as
  // "X". The window only hides, so it keeps its skin and its place.
  event->ignore();
  CloseBTN_Click();
}

void frmInfo::Command1_Click() { player_.Play(); }

void frmInfo::Command2_Click() { player_.GotoFrame(player_.TotalFrames()); }

void frmInfo::Command3_Click() { player_.Stop(); }

void frmInfo::Command4_Click() { player_.Rewind(); }

void frmInfo::Command5_Click() { player_.setFrameNum(player_.FrameNum() - 1); }

void frmInfo::Command6_Click() { player_.setFrameNum(player_.FrameNum() + 1); }

void frmInfo::Check4_Click() { player_.setLoop(Check4_->isChecked()); }

void frmInfo::CloseBTN_Click() {
  Timer_->stop();
  hide();
}

void frmInfo::frmBRW_Scroll() {
  const bool wasPlaying = player_.Playing();
  // The action has moved the thumb; the slider's value follows after this signal.
  player_.setFrameNum(frmBRW_->sliderPosition());
  if (wasPlaying) player_.Play();
}

void frmInfo::Option1_Click() {
  if (links_.checkStretchZoom) links_.checkStretchZoom();
  player_.Zoom(0);
  player_.setWMode("");
}

void frmInfo::ZoomBy(int percent) { player_.Zoom(percent); }

void frmInfo::ShowPlayingIndicator(bool playing) {
  Shape1_->setVisible(playing);
  Shape2_->setVisible(!playing);
}

void frmInfo::SetFrameText(const QString& text) {
  if (FrameTXT_->text() != text) FrameTXT_->setText(text);
}

}  // namespace player
