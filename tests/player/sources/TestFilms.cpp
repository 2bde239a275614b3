/*
 * Builds test films with the SWF writer: each frame defines one new square shape with id frame+1,
 * places it and shows the frame. The bytes are either returned or written into a temporary folder.
 */
#include "tests/player/sources/TestFilms.h"

#include "flash/swf/writer/SwfWriter.h"

namespace testsupport {

using namespace swf::writer;

QByteArray GrowingFilm(int frames, double framesPerSecond) {
  SwfWriter film;
  film.frameSize({0, 8000, 0, 6000}).frameRate(framesPerSecond).setBackgroundColor({255, 255, 255, 255});
  for (int frame = 0; frame < frames; ++frame) {
    const auto id = static_cast<uint16_t>(frame + 1);
    ShapeBuilder square(1);
    const auto shade = static_cast<uint8_t>(frame * 37 % 256);
    square.fill1(square.addFill(SolidFill({shade, 0, static_cast<uint8_t>(255 - shade), 255})))
        .rectangle((frame % 20) * 400, (frame / 20 % 15) * 400, 400, 400);
    film.defineShape(id, square).place(id, id).showFrame();
  }
  const std::vector<uint8_t> bytes = film.bytes();
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

std::string WriteGrowingFilm(const TempFolder& folder, const std::string& name, int frames) {
  const QByteArray bytes = GrowingFilm(frames);
  return folder.write(name, bytes.toStdString());
}

}  // namespace testsupport
