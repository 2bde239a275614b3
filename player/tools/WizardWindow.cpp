/*
 * Gives the film tools a shared wizard frame: a fixed-size dialog window with a picture at the
 * left and stacked group-box pages at the right, all placed in twips. Subclasses build pages with
 * AddPage, AddButton and AddLabel, then bring one forward with ShowPage. OpenWizard disables the
 * main window and shows the wizard; LeaveWizard, or closing the window, enables the main window
 * again. The window has no Qt parent and is tied to the main window only as its transient parent
 * and through mainWindow_.
 */
#include "player/tools/WizardWindow.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include "pictures/PlayerIcon.h"
#include "platform/WindowTwips.h"

namespace player::tools {
namespace {

// The picture at the left: the program's picture on a deep blue ground.
QPixmap WizardPicture(const QSize& size) {
  QPixmap picture(size);
  QPainter painter(&picture);
  QLinearGradient ground(0, 0, 0, size.height());
  ground.setColorAt(0, QColor(0x1c, 0x3f, 0x8c));
  ground.setColorAt(1, QColor(0x08, 0x12, 0x30));
  painter.fillRect(picture.rect(), ground);
  // The icon takes two thirds of the shorter side, centred across and a third of the free height
  // down; for 150 by 180, side is 100 and the icon is drawn at (25, 26).
  const int side = std::min(size.width(), size.height()) * 2 / 3;
  const QImage icon = pictures::DrawPlayerIcon(side);
  painter.drawImage(QPoint((size.width() - side) / 2, (size.height() - side) / 3), icon);
  return picture;
}

}  // namespace

// With no Qt parent the wizard is a top-level window of its own; mainWindow_ is used only to
// disable, enable and focus the main window.
WizardWindow::WizardWindow(QWidget& mainWindow, const QString& name, const QString& title)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      mainWindow_(&mainWindow) {
  setObjectName(name);
  setWindowTitle(title);
  setWindowIcon(pictures::PlayerIcon());
  // The size is given in twips and converted to pixels; the picture and the pages below use the
  // same units.
  setFixedSize(platform::TwipsToPixels(7125), platform::TwipsToPixels(2640));

  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("Picture1"));
  picture->setGeometry(platform::TwipsRect(120, 120, 2055, 2295));
  picture->setFrameShape(QFrame::Panel);
  picture->setFrameShadow(QFrame::Sunken);
  // contentsRect leaves out the sunken frame, so the pixmap fills just the area inside it.
  picture->setPixmap(WizardPicture(picture->contentsRect().size()));

  winId();  // makes the native window, so that it can name its transient parent
  if (QWindow* own = windowHandle()) {
    // The main window also needs its native window before windowHandle returns one.
    mainWindow.winId();
    own->setTransientParent(mainWindow.windowHandle());
  }
}

void WizardWindow::OpenWizard() {
  // The main window stays disabled while the wizard is open; LeaveWizard and closeEvent enable it
  // again.
  if (mainWindow_) mainWindow_->setEnabled(false);
  // The wizard is centred on the primary screen only when it first opens; later openings keep
  // wherever the user moved it.
  if (!placed_) {
    placed_ = true;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      QRect frame(QPoint(), size());
      frame.moveCenter(screen->availableGeometry().center());
      move(frame.topLeft());
    }
  }
  show();
  raise();
  activateWindow();
}

QGroupBox* WizardWindow::AddPage(const char* name, const QString& caption) {
  auto* page = new QGroupBox(caption, this);
  page->setObjectName(QLatin1String(name));
  // Every page gets the same rectangle, so the pages stack and the one raised last is the one
  // seen.
  page->setGeometry(platform::TwipsRect(2400, 120, 4575, 2295));
  // Opaque, so that a later page covers the earlier ones, caption included;
  // the caption sits on the frame's top line, clear of the page's first row.
  page->setStyleSheet(QStringLiteral(
      "QGroupBox { background: palette(window); border: 1px solid palette(mid); border-radius: 2px;"
      " margin-top: 0px; }"
      "QGroupBox::title { subcontrol-origin: border; subcontrol-position: top left; left: 7px; top: -1px;"
      " padding: 0 3px; background: palette(window); }"));
  // Pages start hidden. ShowPage shows and raises one but never hides the others, which stay
  // covered beneath it.
  page->hide();
  return page;
}

QPushButton* WizardWindow::AddButton(QWidget* page, const char* name, const QString& text, const QRect& twips) {
  auto* button = new QPushButton(text, page);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(platform::TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
  button->setAutoDefault(false);  // no button is the default: Enter does nothing
  return button;
}

QLabel* WizardWindow::AddLabel(QWidget* page, const char* name, const QString& text, const QRect& twips) {
  auto* label = new QLabel(text, page);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(platform::TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
  // Text wraps inside the fixed rectangle and starts at its top left.
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

void WizardWindow::ShowPage(QGroupBox* page) {
  page->show();
  page->raise();
}

void WizardWindow::LeaveWizard() {
  hide();
  // Without a main window there is nothing to give back, so the wizard is only hidden.
  if (!mainWindow_) return;
  mainWindow_->setEnabled(true);
  mainWindow_->activateWindow();
  mainWindow_->setFocus();
}

void WizardWindow::closeEvent(QCloseEvent* event) {
  // A close from the title bar bypasses LeaveWizard, so the main window is enabled here too,
  // though it is not activated or focused.
  if (mainWindow_) mainWindow_->setEnabled(true);
  QWidget::closeEvent(event);
}

}  // namespace player::tools
