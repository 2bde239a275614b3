#include "player/online/frmPromotion.h"

#include <QFrame>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "platform/WindowTwips.h"
#include "player/online/BannerPage.h"
#include "player/online/PageView.h"

namespace player {


frmPromotion::frmPromotion(std::string programFolder)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      programFolder_(std::move(programFolder)) {
  setObjectName(QStringLiteral("frmPromotion"));
  setWindowTitle(QStringLiteral("Promotion"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(platform::TwipsRect(0, 0, 9150, 1710).size());
  // Its stored place on the screen, not centred and not tied to the player window.
  const QPoint place = platform::TwipsRect(3525, 45, 0, 0).topLeft();
  const QScreen* screen = QGuiApplication::primaryScreen();
  move((screen ? screen->geometry().topLeft() : QPoint()) + place);

  auto* picture = new QWidget(this);
  picture->setObjectName(QStringLiteral("Picture1"));
  picture->setGeometry(platform::TwipsRect(0, 0, 9135, 1695));

  // Larger than the panel and moved up and left, so that the view's border and
  // its lower part with any horizontal scroll bar are cut off.
  WebBrowser_ = new PageView(picture);
  WebBrowser_->setObjectName(QStringLiteral("WebBrowser"));
  WebBrowser_->setGeometry(platform::TwipsRect(-120, -120, 8415, 2535));
  WebBrowser_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A page's margin, as browsers give it, keeps its text clear of the cut edges.
  WebBrowser_->document()->setDocumentMargin(16);

  // Covers the right edge of the view, where its vertical scroll bar would be.
  auto* frame = new QFrame(picture);
  frame->setObjectName(QStringLiteral("Frame1"));
  frame->setGeometry(platform::TwipsRect(7920, -120, 375, 2175));
  frame->setAutoFillBackground(true);
  frame->raise();

  auto* close = new QPushButton(QStringLiteral("X"), picture);
  close->setObjectName(QStringLiteral("Command1"));
  close->setGeometry(platform::TwipsRect(8400, 120, 495, 375));
  close->setEnabled(false);
  close->setFocusPolicy(Qt::NoFocus);
}

void frmPromotion::Form_Load() {
  const BannerPage page = ChooseBannerPageFor(programFolder_);
  if (page != BannerPage::None) WebBrowser_->Navigate2(BannerAddress(page, programFolder_));
}

}  // namespace player
