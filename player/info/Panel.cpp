/*
 * The control panel window. The constructor fixes its size and colour, starts the indicator timer
 * and builds its children in an order that decides their stacking. Play and stop go straight to
 * the shared FlashControl, while INFO calls back through toggleInfoWindow_, which the panel's
 * maker supplies. Closing only hides the panel, so the object, its skin and its timer persist
 * between showings. LoadSkin and SetSkinVisible act on the same Image1_ label that CreatePictures
 * made.
 */
#include "player/info/Panel.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "flash/control/FlashControl.h"
#include "platform/WindowTwips.h"
#include "player/info/Controls.h"
#include "player/info/ShapeWidget.h"
#include "player/info/SkinFiles.h"
#include "player/info/WindowDrag.h"

namespace player {

Panel::Panel(flash::FlashControl& player, std::function<void()> toggleInfoWindow)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint),
      player_(player),
      toggleInfoWindow_(std::move(toggleInfoWindow)) {
  setObjectName("Panel");
  setWindowTitle("Form1");
  // 2190 x 870 twips round to 146 x 58 pixels.
  setFixedSize(platform::TwipsRect(0, 0, 2190, 870).size());
  setAutoFillBackground(true);
  QPalette background = palette();
  background.setColor(QPalette::Window, QColor(0, 0, 0x80));  // dark blue
  setPalette(background);
  // First shown at the top left corner of the screen; later where it was left.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) move(screen->geometry().topLeft());

  // The timer runs from construction on, whether the panel is shown or hidden; Timer_Timer itself
  // skips its work while the panel is hidden.
  Timer_ = new QTimer(this);
  Timer_->setObjectName("Timer");
  Timer_->setInterval(kIndicatorIntervalMs);
  connect(Timer_, &QTimer::timeout, this, &Panel::Timer_Timer);
  Timer_->start();

  // Siblings stack in creation order (the last one on top): the shapes and the
  // skin come first, in reverse of their listing, then the buttons above all.
  CreatePictures();
  CreateControls();
  // ShapeWidgets pass the mouse through, so a drag on a shape reaches the skin picture or the
  // panel beneath it, and both of those are drag handles.
  new WindowDragHandle(this);  // the panel's own background
}

void Panel::CreatePictures() {
  Shape2_ = new info::ShapeWidget(info::ShapeWidget::Style::Filled, Qt::red, this);
  Shape2_->setObjectName("Shape2");
  // Shape2 sits over the stop button's column at 600 twips and Shape1 over play's at 120, both 25
  // pixels square and higher up than the buttons.
  Shape2_->setGeometry(platform::TwipsRect(600, 120, 375, 375));
  Shape1_ = new info::ShapeWidget(info::ShapeWidget::Style::Filled, Qt::red, this);
  Shape1_->setObjectName("Shape1");
  Shape1_->setGeometry(platform::TwipsRect(120, 120, 375, 375));
  auto* shape3 = new info::ShapeWidget(info::ShapeWidget::Style::Outline, Qt::white, this);
  shape3->setObjectName("Shape3");
  shape3->setGeometry(platform::TwipsRect(0, 0, 2175, 855));

  Image1_ = new QLabel(this);
  Image1_->setObjectName("Image1");
  Image1_->setScaledContents(true);
  Image1_->setPixmap(info::PanelSkinPicture());
  // 2280 x 915 twips are 152 x 61 pixels, so the stretched skin reaches past the panel's right and
  // bottom edges and is clipped there.
  Image1_->setGeometry(platform::TwipsRect(0, 0, 2280, 915));
  new WindowDragHandle(Image1_);

  // Made after the skin, this outline lies on top of it and frames the whole panel in the text
  // colour.
  auto* shape4 = new info::ShapeWidget(info::ShapeWidget::Style::Outline, palette().color(QPalette::WindowText), this);
  shape4->setObjectName("Shape4");
  shape4->setGeometry(platform::TwipsRect(0, 0, 2190, 870));
}

void Panel::CreateControls() {
  QPushButton* play =
      info::MakePictureButton(this, "Command1", info::ButtonPicture::Play, platform::TwipsRect(120, 360, 375, 375));
  connect(play, &QPushButton::clicked, this, [this] { player_.Play(); });

  QPushButton* stop =
      info::MakePictureButton(this, "Command3", info::ButtonPicture::Stop, platform::TwipsRect(600, 360, 375, 375));
  connect(stop, &QPushButton::clicked, this, [this] { player_.Stop(); });

  auto* info = new QPushButton(QStringLiteral("INFO"), this);
  info->setObjectName("Command2");
  info::MakeWhite(info);
  info->setGeometry(platform::TwipsRect(1080, 360, 495, 375));
  connect(info, &QPushButton::clicked, this, [this] {
    if (toggleInfoWindow_) toggleInfoWindow_();
  });

  QPushButton* hidePanel = info::MakeCloseXButton(this, "Command4", platform::TwipsRect(1800, 120, 255, 255));
  connect(hidePanel, &QPushButton::clicked, this, &QWidget::hide);
}

void Panel::ShowPanel() {
  if (isVisible()) {
    raise();
    activateWindow();
    return;
  }
  show();
}

void Panel::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the window alive; hide() then does what "X" does.
  event->ignore();
  hide();
}

bool Panel::LoadSkin(const std::string& path) {
  const std::optional<QPixmap> picture = ReadSkinPicture(path);
  if (!picture) return false;
  Image1_->setPixmap(*picture);
  return true;
}

void Panel::SetSkinVisible(bool visible) { Image1_->setVisible(visible); }

bool Panel::IsSkinVisible() const { return !Image1_->isHidden(); }

void Panel::Timer_Timer() {
  if (!isVisible()) return;
  const bool playing = player_.Playing();
  Shape1_->setVisible(playing);
  Shape2_->setVisible(!playing);
}

}  // namespace player
