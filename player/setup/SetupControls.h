#pragma once
// Small pieces of the setup dialog: its fonts and its drawn pictures.
#include <QFont>
#include <QPixmap>

namespace player::setup {

// Verdana at `pointSize` when this system has it, otherwise the usual sans-serif
// face, made smaller until `text` fits in `width` pixels.
QFont CaptionFont(double pointSize, bool bold, bool italic, const QString& text, int width);

// The background of one tab label: a light rounded tab, `size` pixels.
QPixmap TabPicture(QSize size);
// The thin bar under a page title.
QPixmap TitleBarPicture(QSize size);
// The underlined words "More information hide ad", 140 x 12 pixels.
QPixmap MoreInformationPicture();

}  // namespace player::setup
