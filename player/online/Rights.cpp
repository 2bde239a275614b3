/*
 * Builds the about box as a fixed-size tool window laid out in twips. It holds the logo film in a
 * framed panel, name, notice and version labels, an underlined site link, and an OK button. The
 * opener disables the player window and stops its film. Every way out of the box (OK, the link, or
 * the close box) enables that window again and resumes the film. Form_Load plays logo.swf from the
 * program folder when that file exists.
 */
#include "player/online/Rights.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "common/FileExist.h"
#include "common/Paths.h"
#include "flash/control/FlashControl.h"
#include "platform/Desktop.h"
#include "player/info/ClickableLabel.h"
#include "player/info/FitText.h"
#include "platform/WindowTwips.h"

namespace player {


QString MakerWebSite() { return QStringLiteral(PLYVANTO_MAKER_SERVER); }

namespace {

QLabel* PlaceLabel(QWidget* parent, const char* name, const QString& text, const QRect& place) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(place);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

}  // namespace

Rights::Rights(std::string programFolder, QWidget& playerWindow, flash::FlashControl& player)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      programFolder_(std::move(programFolder)),
      playerWindow_(playerWindow),
      player_(player) {
  setObjectName(QStringLiteral("Rights"));
  setWindowTitle(QStringLiteral("Plyvanto Copyright"));
  // The size comes from the same twips conversion as the children's places, so they fit. The box
  // is centred on the primary screen's available area, and it is not moved when there is no
  // screen.
  setFixedSize(platform::TwipsRect(0, 0, 6315, 2265).size());
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame(QPoint(), size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }

  auto* logoFrame = new QFrame(this);
  logoFrame->setObjectName(QStringLiteral("Picture1"));
  logoFrame->setFrameShape(QFrame::StyledPanel);
  logoFrame->setGeometry(platform::TwipsRect(120, 120, 735, 735));
  // The logo is a child of the frame, so its rectangle is measured from the frame's corner, not
  // from the box.
  Logo_ = new flash::FlashControl(logoFrame);
  Logo_->setObjectName(QStringLiteral("Logo"));
  Logo_->setGeometry(platform::TwipsRect(120, 120, 495, 495));
  Logo_->setLoop(true);
  Logo_->setMenu(false);
  Logo_->setQuality2(QStringLiteral("High"));
  Logo_->setScaleMode(2);  // the film fills the control exactly

  auto* ok = new QPushButton(QStringLiteral("&OK"), this);
  ok->setObjectName(QStringLiteral("Command1"));
  ok->setGeometry(platform::TwipsRect(4800, 120, 1215, 375));
  connect(ok, &QPushButton::clicked, this, &Rights::Command1_Click);

  info::FitLabelText(PlaceLabel(this, "Label1", QStringLiteral("Plyvanto 2.1"), platform::TwipsRect(960, 120, 975, 255)));
  QLabel* notice = PlaceLabel(this, "Label2",
                              QStringLiteral("Copyright \u00A9 2004 the Plyvanto team. All rights reserved."),
                              platform::TwipsRect(960, 480, 3255, 735));
  notice->setWordWrap(true);
  info::FitWrappedLabelText(notice);
  info::FitLabelText(PlaceLabel(this, "Label3", QStringLiteral("v2004"), platform::TwipsRect(960, 1440, 495, 255)));

  const QString site = MakerWebSite();
  auto* link = new info::ClickableLabel(site, this);
  link->setObjectName(QStringLiteral("Label4"));
  link->setGeometry(platform::TwipsRect(960, 1800, 1575, 255));
  // The minimum width is set first, so adjustSize can widen the label for a longer address but
  // never shrink it below its drawn place.
  link->setMinimumWidth(link->width());
  link->adjustSize();  // the address may be longer than the place drawn for it
  QFont font = link->font();
  font.setUnderline(true);
  link->setFont(font);
  QPalette blue = link->palette();
  blue.setColor(QPalette::WindowText, QColor(0, 0, 192));
  link->setPalette(blue);
  link->setCursor(Qt::PointingHandCursor);
  connect(link, &info::ClickableLabel::clicked, this, &Rights::Label4_Click);
}

void Rights::Form_Load() {
  const std::string logo = common::JoinPath(programFolder_, "logo.swf");
  // Only the existence check uses the trimmed path; setMovie gets the joined path as it stands. If
  // the file is missing, the logo stays empty.
  if (FileExist(common::Trim(logo)) != kTrue) return;
  Logo_->setMovie(QString::fromStdString(logo));
  Logo_->Play();
}

void Rights::Command1_Click() {
  // The box hides first, and the player window is enabled before it is activated and focused,
  // since a disabled window cannot take the focus.
  hide();
  playerWindow_.setEnabled(true);
  player_.Play();
  playerWindow_.activateWindow();
  playerWindow_.setFocus();
}

void Rights::Label4_Click() {
  platform::desktop().StartProgram(QStringLiteral("explorer.exe ") + MakerWebSite());
  // Opening the site also closes the box the same way OK does, so the player window is enabled and
  // its film resumes.
  Command1_Click();
}

// The close box is never refused; the box is discarded and loads afresh next time.
void Rights::closeEvent(QCloseEvent* event) {
  // This does the same restoring as OK and also stops the logo film, so it does not keep running
  // in the hidden box.
  playerWindow_.setEnabled(true);
  hide();
  player_.Play();
  Logo_->Stop();
  Logo_->StopPlay();
  event->accept();
}

}  // namespace player
