/*
 * Implements the search box over the menu's hot spots: a heading and close mark, a hint, the path
 * box Text2 and the Search button Image13 on a grey highlight. Clicking the button or pressing
 * Return passes the typed path to the StartSearch callback. The box shows kSearchPathMessage when
 * the result is at most kShellStarted. The highlight darkens while the mouse is over the button,
 * and turns back when the mouse leaves it or moves over the box's own ground.
 */
#include "player/menu/SearchFRM.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include "platform/Desktop.h"
#include "player/info/FitText.h"
#include "player/menu/MenuControls.h"
#include "player/menu/MenuPictures.h"

namespace player::menu {
namespace {

// The hover highlight behind the Search button.
const QColor kHighlightNormal(0xE0, 0xE0, 0xE0);
const QColor kHighlightHover(0xC0, 0xC0, 0xC0);
constexpr int kShellStarted = 32;  // results above this mean the search started

QLabel* AddLabel(const char* name, const QString& text, QRect place, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(place);
  label->setWordWrap(true);
  // Labels let the mouse through, so moves over them reach the box and reset the highlight.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

}  // namespace

SearchFRM::SearchFRM(StartSearch startSearch, QWidget* parent) : QFrame(parent), startSearch_(std::move(startSearch)) {
  setObjectName(QStringLiteral("SearchFRM"));
  // Same left and top as NavFRM's first hot spot (32, 24); 337 tall reaches 361, the bottom of the
  // last hot spot at 328 + 33.
  setGeometry(32, 24, 169, 337);
  setFrameShape(QFrame::NoFrame);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::WindowText, Qt::black);
  setPalette(white);
  setAutoFillBackground(true);
  // Tracking lets moves arrive with no button held, which mouseMoveEvent needs in order to reset
  // the highlight.
  setMouseTracking(true);

  // The highlight first, so that the button lies on it.
  Shape1_ = new FilledRect(QStringLiteral("Shape1"), kHighlightNormal, this);
  // Reaches 8 pixels past the 97 by 24 button at (32, 200) on the left, right and top, and 9
  // below: 97 + 16 = 113, 24 + 17 = 41.
  Shape1_->setGeometry(24, 192, 113, 41);

  QLabel* heading = AddLabel("Label4", QStringLiteral("Search flashfilms"), QRect(8, 8, 121, 17), this);
  QFont bold = heading->font();
  bold.setBold(true);
  bold.setPointSizeF(9.75);
  heading->setFont(bold);
  heading->setWordWrap(false);
  info::FitLabelText(heading);

  auto* closeMark = new HotSpot(QStringLiteral("Image12"), this);
  closeMark->setGeometry(144, 8, 17, 15);
  closeMark->setPixmap(CloseMarkPicture(closeMark->size()));
  connect(closeMark, &HotSpot::clicked, this, &SearchFRM::Image12_Click);

  auto* line = new QFrame(this);
  line->setObjectName(QStringLiteral("Line1"));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Plain);
  line->setGeometry(8, 24, 152, 1);

  info::FitWrappedLabelText(
      AddLabel("Label1", QStringLiteral("Enter a path, in that you want to search."), QRect(8, 32, 153, 33), this));
  QLabel* searchIn = AddLabel("Label2", QStringLiteral("Search in:"), QRect(8, 72, 49, 17), this);
  searchIn->setWordWrap(false);
  info::FitLabelText(searchIn);

  Text2_ = new QLineEdit(QStringLiteral("C:\\"), this);
  Text2_->setObjectName(QStringLiteral("Text2"));
  Text2_->setGeometry(64, 72, 89, 19);
  // Return in the path box searches, as a click on the button does.
  connect(Text2_, &QLineEdit::returnPressed, this, &SearchFRM::Image13_Click);

  Image13_ = new HotSpot(QStringLiteral("Image13"), this);
  Image13_->setGeometry(32, 200, 97, 24);
  Image13_->setPixmap(SearchButtonPicture(Image13_->size()));
  connect(Image13_, &HotSpot::clicked, this, &SearchFRM::Image13_Click);
  connect(Image13_, &HotSpot::hovered, this, &SearchFRM::Image13_MouseMove);
  connect(Image13_, &HotSpot::left, this, &SearchFRM::Form_MouseMove);

  hide();
}

void SearchFRM::ShowSearchBox(const QString& path) {
  Text2_->setText(path);
  show();
  // raise keeps the box above its sibling hot spots in the panel.
  raise();
}

void SearchFRM::Image12_Click() { hide(); }

void SearchFRM::Image13_Click() {
  // The path goes to the search as typed; the search decides what it can take.
  const int result = startSearch_ ? startSearch_(Text2_->text()) : 0;
  // With no callback the result is 0, so the message shows; a result of 32 shows it, 33 does not.
  if (result <= kShellStarted) {
    platform::desktop().ShowMessage(kSearchPathMessage, platform::MessageIcon::Information, QStringLiteral("Plyvanto"));
  }
}

void SearchFRM::Image13_MouseMove() { Shape1_->setFillColor(kHighlightHover); }

void SearchFRM::Form_MouseMove() { Shape1_->setFillColor(kHighlightNormal); }

void SearchFRM::mouseMoveEvent(QMouseEvent* event) {
  // Any move over the box's own ground resets the highlight; the button's hot spot accepts moves
  // over it, so those never land here.
  Form_MouseMove();
  QFrame::mouseMoveEvent(event);
}

}  // namespace player::menu
