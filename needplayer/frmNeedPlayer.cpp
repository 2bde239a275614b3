#include "needplayer/frmNeedPlayer.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "needplayer/DownloadPicture.h"
#include "needplayer/PictureButton.h"
#include "pictures/PlayerIcon.h"
#include "platform/Desktop.h"

namespace needplayer {
namespace {

// The Flash Player vendor's home page, a site root: a build setting.
const QString kVendorHomePage = QStringLiteral(PLYVANTO_FLASH_VENDOR_SITE);

// The layout is drawn in twips; 15 twips are one pixel at 96 dots per inch.
constexpr int kTwipsPerPixel = 15;

QRect Twips(int left, int top, int width, int height) {
  return {left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel};
}

}  // namespace

frmNeedPlayer::frmNeedPlayer(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName("frmNeedPlayer");
  setWindowTitle("Plyvanto");
  setWindowIcon(pictures::PlayerIcon());
  // The layout was drawn for the classic 8-point dialog font, 11 pixels high.
  QFont dialogFont = font();
  dialogFont.setPixelSize(11);
  setFont(dialogFont);
  setFixedSize(Twips(0, 0, 4680, 1665).size());
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());

  // The picture and the label lie below the button, the first of them on top.
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setGeometry(Twips(120, 120, 4455, 615));
  Label1->setText(
      "Plyvanto didn't find Macromedia Flash Player 7. Please download and install Macromedia Flash Player 7 "
      "and restart Plyvanto.");
  Label1->setTextFormat(Qt::PlainText);
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  Image1 = new PictureButton(this);
  Image1->setObjectName("Image1");
  Image1->setGeometry(Twips(120, 960, 1320, 465));
  Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Image1->setPixmap(DownloadPicture());
  Image1->lower();
  Label1->lower();

  // Neither the default nor the cancel button: Enter and Esc leave it alone.
  Command1 = new QPushButton("&Cancel", this);
  Command1->setObjectName("Command1");
  Command1->setGeometry(Twips(3360, 1080, 1095, 375));
  Command1->setAutoDefault(false);
  Command1->setDefault(false);

  connect(Image1, &PictureButton::clicked, this, &frmNeedPlayer::Image1_Click);
  connect(Command1, &QPushButton::clicked, this, &frmNeedPlayer::Command1_Click);
}

void frmNeedPlayer::Image1_Click() {
  platform::desktop().StartProgram("explorer.exe " + kVendorHomePage);
  hide();
  platform::desktop().EndProgram();
}

void frmNeedPlayer::Command1_Click() {
  hide();
  platform::desktop().EndProgram();
}

void frmNeedPlayer::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  platform::desktop().EndProgram();
}

}  // namespace needplayer
