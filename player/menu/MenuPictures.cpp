/*
 * Draws the menu pictures with QPainter at run time, at the sizes NavFRM and SearchFRM pass in.
 * The entry list paints a left-to-right blue fade. For each entry it then draws an icon in a
 * square as tall as its row less 10 pixels, wraps the label beside it, and puts a separator line
 * between rows. DrawIcon picks the icon by entry and sets the shared antialiased blue pen, saving
 * and restoring the painter so one icon's pen or brush never reaches the next. The close mark is
 * shared by the welcome picture and CloseMarkPicture.
 */
#include "player/menu/MenuPictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace player::menu {
namespace {

const QColor kIconBlue(40, 90, 170);
const QColor kCloseRed(200, 30, 30);

void DrawCloseMark(QPainter& painter, QRectF area) {
  // save and restore keep the pens and brush set here from reaching the caller's later drawing.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(kCloseRed.darker(130), 1));
  painter.setBrush(QColor(250, 215, 215));
  const QRectF box = area.adjusted(0.5, 0.5, -0.5, -0.5);
  painter.drawRoundedRect(box, 2, 2);
  // Example: a 17 by 15 area gives a 16 by 14 box, an inset of 14 × 0.28 = 3.92 and a cross pen of
  // max(1.5, 14 / 8) = 1.75.
  const qreal inset = std::min(box.width(), box.height()) * 0.28;
  const QRectF cross = box.adjusted(inset, inset, -inset, -inset);
  painter.setPen(QPen(kCloseRed, std::max<qreal>(1.5, box.height() / 8), Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(cross.topLeft(), cross.bottomRight());
  painter.drawLine(cross.topRight(), cross.bottomLeft());
  painter.restore();
}

// Each icon is drawn in a square `box`; all of them in the same blue lines.
void DrawFolder(QPainter& p, QRectF box) {
  QPainterPath folder;
  // The tab reaches 20% down over the left 40%, slopes to 32% just past the middle, and the body
  // ends 10% above the box's bottom.
  folder.moveTo(box.left(), box.top() + box.height() * 0.2);
  folder.lineTo(box.left() + box.width() * 0.4, box.top() + box.height() * 0.2);
  folder.lineTo(box.left() + box.width() * 0.5, box.top() + box.height() * 0.32);
  folder.lineTo(box.right(), box.top() + box.height() * 0.32);
  folder.lineTo(box.right(), box.bottom() - box.height() * 0.1);
  folder.lineTo(box.left(), box.bottom() - box.height() * 0.1);
  folder.closeSubpath();
  p.setBrush(QColor(250, 205, 90));
  p.drawPath(folder);
}

void DrawGlobe(QPainter& p, QRectF box) {
  p.setBrush(QColor(170, 210, 250));
  p.drawEllipse(box);
  p.setBrush(Qt::NoBrush);
  // A narrower ellipse inset 30% on each side draws the meridian; NoBrush keeps the globe's fill
  // visible through it.
  p.drawEllipse(box.adjusted(box.width() * 0.3, 0, -box.width() * 0.3, 0));
  p.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
}

void DrawNetwork(QPainter& p, QRectF box) {
  // Three nodes, each 36% wide and 30% high: one centred at the top and two in the bottom corners,
  // joined through a bar 0.3 × h below the box's centre.
  const qreal w = box.width() * 0.36;
  const qreal h = box.height() * 0.3;
  const QRectF top(box.center().x() - w / 2, box.top(), w, h);
  const QRectF left(box.left(), box.bottom() - h, w, h);
  const QRectF right(box.right() - w, box.bottom() - h, w, h);
  p.drawLine(top.center(), QPointF(top.center().x(), box.center().y() + h * 0.3));
  p.drawLine(QPointF(left.center().x(), box.center().y() + h * 0.3), QPointF(right.center().x(), box.center().y() + h * 0.3));
  p.drawLine(QPointF(left.center().x(), box.center().y() + h * 0.3), left.center());
  p.drawLine(QPointF(right.center().x(), box.center().y() + h * 0.3), right.center());
  p.setBrush(QColor(200, 225, 200));
  for (const QRectF& node : {top, left, right}) p.drawRect(node);
}

void DrawMagnifier(QPainter& p, QRectF box) {
  const QRectF glass(box.left(), box.top(), box.width() * 0.65, box.height() * 0.65);
  p.setBrush(QColor(220, 235, 250));
  p.drawEllipse(glass);
  p.setPen(QPen(kIconBlue, 3, Qt::SolidLine, Qt::RoundCap));
  // The handle starts 35% of the glass's size right and down from its centre, just inside the rim,
  // and runs to the box's corner with a 3-pixel pen that lasts until DrawIcon restores the
  // painter.
  p.drawLine(glass.center() + QPointF(glass.width() * 0.35, glass.height() * 0.35), box.bottomRight());
}

void DrawStar(QPainter& p, QRectF box) {
  QPainterPath star;
  for (int i = 0; i < 10; ++i) {
    // Ten points alternate between radius 0.5 and 0.22 of the width, 36 degrees apart (pi / 5),
    // starting straight up at -90 degrees, which gives five points.
    const qreal radius = (i % 2 == 0 ? 0.5 : 0.22) * box.width();
    const qreal angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
    const QPointF point = box.center() + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    if (i == 0) star.moveTo(point); else star.lineTo(point);
  }
  star.closeSubpath();
  p.setBrush(QColor(250, 200, 40));
  p.drawPath(star);
}

void DrawPortal(QPainter& p, QRectF box) {
  QPainterPath house;
  house.moveTo(box.left(), box.center().y());
  house.lineTo(box.center().x(), box.top());
  house.lineTo(box.right(), box.center().y());
  // The walls stand 15% in from each side, below the roof's eaves at the centre line.
  house.lineTo(box.right() - box.width() * 0.15, box.center().y());
  house.lineTo(box.right() - box.width() * 0.15, box.bottom());
  house.lineTo(box.left() + box.width() * 0.15, box.bottom());
  house.lineTo(box.left() + box.width() * 0.15, box.center().y());
  house.closeSubpath();
  p.setBrush(QColor(240, 150, 120));
  p.drawPath(house);
}

void DrawGear(QPainter& p, QRectF box) {
  p.save();
  // Drawing about the centre and turning 45 degrees after each tooth places eight teeth round the
  // whole circle (8 × 45 = 360); restore undoes the transform.
  p.translate(box.center());
  p.setBrush(QColor(190, 190, 200));
  for (int i = 0; i < 8; ++i) {
    p.drawRect(QRectF(-box.width() * 0.08, -box.height() * 0.5, box.width() * 0.16, box.height() * 0.25));
    p.rotate(45);
  }
  p.drawEllipse(QPointF(), box.width() * 0.33, box.height() * 0.33);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(), box.width() * 0.12, box.height() * 0.12);
  p.restore();
}

void DrawQuit(QPainter& p, QRectF box) {
  p.setPen(QPen(kCloseRed, 3, Qt::SolidLine, Qt::RoundCap));
  const QRectF ring = box.adjusted(box.width() * 0.08, box.height() * 0.12, -box.width() * 0.08, -box.height() * 0.04);
  // Qt arc angles are in sixteenths of a degree: 300 degrees from 120 ends at 60, leaving a gap
  // from 60 to 120 at the top, where the vertical stroke goes.
  p.drawArc(ring, 120 * 16, 300 * 16);
  p.drawLine(QPointF(box.center().x(), box.top()), QPointF(box.center().x(), box.center().y()));
}

void DrawIcon(QPainter& painter, MenuEntry entry, QRectF box) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(kIconBlue, 1.5));
  // There is no default; each of the eight entries has its own drawing.
  switch (entry) {
    case MenuEntry::OpenFilm: DrawFolder(painter, box); break;
    case MenuEntry::OpenFromWeb: DrawGlobe(painter, box); break;
    case MenuEntry::OpenFromNetwork: DrawNetwork(painter, box); break;
    case MenuEntry::SearchFilms: DrawMagnifier(painter, box); break;
    case MenuEntry::Favourites: DrawStar(painter, box); break;
    case MenuEntry::Portal: DrawPortal(painter, box); break;
    case MenuEntry::Setup: DrawGear(painter, box); break;
    case MenuEntry::Quit: DrawQuit(painter, box); break;
  }
  painter.restore();
}

}  // namespace

QString MenuEntryLabel(MenuEntry entry) {
  switch (entry) {
    case MenuEntry::OpenFilm: return QStringLiteral("Open a film");
    case MenuEntry::OpenFromWeb: return QStringLiteral("Open a film on the web");
    case MenuEntry::OpenFromNetwork: return QStringLiteral("Open a film on the network");
    case MenuEntry::SearchFilms: return QStringLiteral("Search films");
    case MenuEntry::Favourites: return QStringLiteral("Favourites");
    case MenuEntry::Portal: return QStringLiteral("Visit the portal");
    case MenuEntry::Setup: return QStringLiteral("Set up the player");
    case MenuEntry::Quit: return QStringLiteral("Quit");
  }
  // Reached only for a value outside the eight entries; the label is then empty.
  return {};
}

QPixmap EntryListPicture(QSize size, const QRect (&entryRects)[kMenuEntryCount]) {
  QPixmap picture(size);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  QLinearGradient side(0, 0, size.width(), 0);
  side.setColorAt(0, QColor(225, 235, 250));
  side.setColorAt(1, Qt::white);
  painter.fillRect(picture.rect(), side);

  QFont font = painter.font();
  font.setPixelSize(12);
  painter.setFont(font);
  for (int i = 0; i < kMenuEntryCount; ++i) {
    const auto entry = static_cast<MenuEntry>(i);
    const QRect row = entryRects[i];
    // Example: a 33-pixel row gives a 23-pixel icon, 4 pixels in and 5 down, with 5 pixels below
    // it; the text starts 23 + 12 = 35 in, 8 past the icon.
    const int iconSide = row.height() - 10;
    DrawIcon(painter, entry, QRectF(row.left() + 4, row.top() + 5, iconSide, iconSide));
    painter.setPen(QColor(20, 40, 90));
    const QRect text = row.adjusted(iconSide + 12, 0, 0, 0);
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, MenuEntryLabel(entry));
    if (i + 1 < kMenuEntryCount) {
      painter.setPen(QColor(200, 210, 230));
      // Halfway between this row's bottom and the next row's top, plus one. With NavFRM's rows
      // moved up by 8: bottom 48, next top 56, line at (48 + 56) / 2 + 1 = 53.
      const int between = (row.bottom() + entryRects[i + 1].top()) / 2 + 1;
      painter.drawLine(row.left(), between, row.right(), between);
    }
  }
  return picture;
}

QPixmap WelcomePicture(QSize size, QRect closeMark) {
  QPixmap picture(size);
  QPainter painter(&picture);
  // No fill first: the gradient covers every pixel of the picture.
  QLinearGradient ground(0, 0, 0, size.height());
  ground.setColorAt(0, QColor(30, 70, 150));
  ground.setColorAt(1, QColor(120, 170, 230));
  painter.fillRect(picture.rect(), ground);
  // Shrinks the mark's place by 6 on each side, so NavFRM's 33-pixel place gets a 21-pixel mark
  // inside its hot spot.
  DrawCloseMark(painter, closeMark.adjusted(6, 6, -6, -6));

  painter.setPen(Qt::white);
  QFont title = painter.font();
  title.setPixelSize(22);
  title.setBold(true);
  painter.setFont(title);
  // The title band starts a quarter of the way down and is 40 pixels tall; the welcome takes the
  // next 40-pixel band, and the hint wraps in an area starting 20 pixels below the middle.
  const QRect titleArea(0, size.height() / 4, size.width(), 40);
  painter.drawText(titleArea, Qt::AlignCenter, QStringLiteral("Plyvanto"));

  QFont welcome = painter.font();
  welcome.setPixelSize(16);
  welcome.setBold(false);
  welcome.setItalic(true);
  painter.setFont(welcome);
  painter.drawText(titleArea.translated(0, 40), Qt::AlignCenter, QStringLiteral("Welcome"));

  QFont hint = painter.font();
  hint.setPixelSize(11);
  hint.setItalic(false);
  painter.setFont(hint);
  painter.drawText(QRect(10, size.height() / 2 + 20, size.width() - 20, size.height() / 3),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                   QStringLiteral("Choose what you would like to do from the list on the left."));
  return picture;
}

QPixmap SearchButtonPicture(QSize size) {
  QPixmap picture(size);
  QPainter painter(&picture);
  QLinearGradient face(0, 0, 0, size.height());
  face.setColorAt(0, QColor(235, 235, 235));
  face.setColorAt(1, QColor(180, 180, 180));
  painter.fillRect(picture.rect(), face);
  painter.setPen(QColor(110, 110, 110));
  // Shrunk by one so the outline's right and bottom edges fall inside the picture.
  painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
  painter.setPen(Qt::black);
  painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Search"));
  return picture;
}

QPixmap CloseMarkPicture(QSize size) {
  QPixmap picture(size);
  // Transparent ground, so only the rounded square shows over what lies beneath.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  DrawCloseMark(painter, QRectF(picture.rect()));
  return picture;
}

}  // namespace player::menu
