#pragma once
// The download button picture, 88 x 31 pixels: drawn in code so that the
// program needs no picture file beside it.
#include <QPixmap>

namespace needplayer {

QPixmap DownloadPicture();

}  // namespace needplayer
