// Skin pictures: read by content from ".bmf" files, the noskin.pvo marker, and
// the start-up's skin step for both windows.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QLabel>

#include "flash/control/FlashControl.h"
#include "platform/RecordingDesktop.h"
#include "player/info/Panel.h"
#include "player/info/SkinFiles.h"
#include "player/info/frmInfo.h"
#include "tests/support/TempFolder.h"

namespace {

using player::frmInfo;
using player::Panel;

// A GIF file of `size` in one colour. Qt reads GIF but does not write it, so
// the file is made here: every pixel is a literal code after a clear code, which
// keeps the codes at 3 bits without any table building.
std::string GifBytes(QSize size) {
  std::string out = "GIF89a";
  // Writes a 16-bit value with the low byte first, as GIF stores every such field.
  const auto u16 = [&](int value) {
    out += char(value & 0xFF);
    out += char((value >> 8) & 0xFF);
  };
  u16(size.width());
  u16(size.height());
  out += char(0x80);  // a global colour table of two entries
  // The background colour index and the pixel aspect ratio, both zero.
  out += '\0';
  out += '\0';
  out += std::string("\x20\xC0\x40\xFF\xFF\xFF", 6);  // green-ish, white
  // The image descriptor: position 0,0 and the full size, followed by a zero flag byte meaning no
  // local colour table.
  out += ',';
  u16(0);
  u16(0);
  u16(size.width());
  u16(size.height());
  out += '\0';
  out += char(2);  // minimum code size: clear is 4, end is 5

  std::string data;
  unsigned bits = 0;
  int bitCount = 0;
  // Packs 3-bit codes least significant bit first and sends out each full byte. For a 1 x 1
  // picture, codes 4, 0 and then the end code 5 give 4 + (0 << 3) + (5 << 6) = 324 in 9 bits, so
  // byte 68 is written and the bit value 1 is left for the flush.
  const auto code = [&](unsigned value) {
    bits |= value << bitCount;
    bitCount += 3;
    while (bitCount >= 8) {
      data += char(bits & 0xFF);
      bits >>= 8;
      bitCount -= 8;
    }
  };
  // Every pixel is colour 0, the first table entry, and the clear code before it resets the code
  // table, so codes never grow past 3 bits.
  for (int i = 0; i < size.width() * size.height(); ++i) {
    code(4);
    code(0);
  }
  code(5);
  // Flushes the last partial byte.
  if (bitCount > 0) data += char(bits & 0xFF);
  // The image data goes out in sub-blocks of at most 255 bytes, each led by its length, so 300
  // bytes become a block of 255 and one of 45.
  for (size_t at = 0; at < data.size(); at += 255) {
    const std::string block = data.substr(at, 255);
    out += char(block.size());
    out += block;
  }
  // An empty block ends the data, and ';' ends the file.
  out += '\0';
  out += ';';
  return out;
}

// A picture file of `size` in `format` ("BMP", "GIF").
std::string PictureBytes(QSize size, const char* format) {
  // Qt cannot write GIF, so only that format takes the hand-made path.
  if (std::string(format) == "GIF") return GifBytes(size);
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::green);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // If the write fails, the test fails and the bytes stay empty.
  EXPECT_TRUE(image.save(&buffer, format)) << format;
  return bytes.toStdString();
}

class SkinTest : public testing::Test {
 protected:
  // MakeLinks runs inside the initializer list; folder_ and panelSkinHides_ are declared before
  // info_, so both exist when it reads the path and when the lambda is later called.
  SkinTest() : info_(player_, MakeLinks()), panel_(player_, {}) {}

  frmInfo::Links MakeLinks() {
    frmInfo::Links links;
    links.programFolder = folder_.path();
    // Counts how often the information window asks to hide the panel's skin.
    links.hidePanelSkin = [this] { ++panelSkinHides_; };
    return links;
  }

  QLabel* infoSkin() { return info_.findChild<QLabel*>("Image1"); }
  QLabel* panelSkin() { return panel_.findChild<QLabel*>("Image1"); }

  platform::ScopedRecordingDesktop desktop_;
  testsupport::TempFolder folder_;
  flash::FlashControl player_;
  int panelSkinHides_ = 0;
  frmInfo info_;
  Panel panel_;
};

struct PictureCase {
  const char* format;
};

class SkinPictureTest : public SkinTest, public testing::WithParamInterface<PictureCase> {};

TEST_P(SkinPictureTest, AFileIsReadByItsContentWhateverItsName) {
  // The .bmf name says nothing about the format; the content, BMP or GIF by parameter, decides how
  // the file is read.
  const std::string file = folder_.write("options/skin1.bmf", PictureBytes({50, 40}, GetParam().format));
  const auto picture = player::ReadSkinPicture(file);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->size(), QSize(50, 40));
  // Names match without regard to case, and either separator may be used.
  EXPECT_TRUE(player::ReadSkinPicture(folder_.path() + "\\OPTIONS\\SKIN1.BMF").has_value());
}

INSTANTIATE_TEST_SUITE_P(Formats, SkinPictureTest, testing::Values(PictureCase{"BMP"}, PictureCase{"GIF"}),
                         [](const auto& test) { return std::string(test.param.format); });

TEST_F(SkinTest, AnUnreadableOrMissingFileGivesNoPicture) {
  EXPECT_FALSE(player::ReadSkinPicture(folder_.write("options/skin1.bmf", "not a picture")).has_value());
  EXPECT_FALSE(player::ReadSkinPicture(folder_.write("options/empty.bmf", "")).has_value());
  EXPECT_FALSE(player::ReadSkinPicture(folder_.file("options/missing.bmf")).has_value());
  // A folder path gives no picture either.
  EXPECT_FALSE(player::ReadSkinPicture(folder_.path()).has_value());
}

TEST_F(SkinTest, TheInformationSkinKeepsThePicturesOwnSize) {
  ASSERT_TRUE(info_.LoadSkin(folder_.write("big.bmf", PictureBytes({500, 400}, "BMP"))));
  EXPECT_EQ(infoSkin()->size(), QSize(500, 400));
  // The skin sits just below the 24-pixel title strip.
  EXPECT_EQ(infoSkin()->pos(), QPoint(0, 24));
  ASSERT_TRUE(info_.LoadSkin(folder_.write("small.bmf", PictureBytes({60, 30}, "BMP"))));
  EXPECT_EQ(infoSkin()->size(), QSize(60, 30));
}

TEST_F(SkinTest, ThePanelSkinIsStretchedOverThePanel) {
  ASSERT_TRUE(panel_.LoadSkin(folder_.write("skin2.bmf", PictureBytes({20, 10}, "GIF"))));
  EXPECT_EQ(panelSkin()->pixmap().size(), QSize(20, 10));
  // The label keeps the panel's 152 x 61 place and stretches the 20 x 10 picture over it.
  EXPECT_EQ(panelSkin()->size(), QSize(152, 61));
  EXPECT_TRUE(panelSkin()->hasScaledContents());
}

TEST_F(SkinTest, AFileThatIsNoPictureKeepsTheBuiltInPicture) {
  // The text starts with BMP's two-letter signature, so only reading the rest of the file fails.
  const std::string broken = folder_.write("options/skin1.bmf", "BM but not really a bitmap");
  EXPECT_FALSE(info_.LoadSkin(broken));
  EXPECT_EQ(infoSkin()->pixmap().size(), QSize(314, 292));
  EXPECT_FALSE(panel_.LoadSkin(broken));
  EXPECT_EQ(panelSkin()->pixmap().size(), QSize(146, 85));
}

TEST_F(SkinTest, NoSkinMarkerHidesBothSkinsWhenTheWindowLoads) {
  folder_.write("options/noskin.pvo", "");
  info_.Form_Load();
  EXPECT_FALSE(info_.IsSkinVisible());
  EXPECT_EQ(panelSkinHides_, 1);
}

TEST_F(SkinTest, WithoutTheMarkerTheLoadLeavesTheSkinsAlone) {
  folder_.write("options/noskin.pvo/inside", "");  // a folder of that name is no marker
  info_.Form_Load();
  EXPECT_TRUE(info_.IsSkinVisible());
  EXPECT_EQ(panelSkinHides_, 0);
}

struct StartCase {
  const char* label;
  bool noSkin;
  bool infoFile;
  bool panelFile;
  QSize expectedInfoPicture;
  QSize expectedPanelPicture;
  bool expectedVisible;
};

const StartCase kStartCases[] = {
    {"BothFiles", false, true, true, {70, 50}, {30, 20}, true},
    {"NoFiles", false, false, false, {314, 292}, {146, 85}, true},
    {"OnlyThePanelsFile", false, false, true, {314, 292}, {30, 20}, true},
    {"NoSkinReadsNoFile", true, false, false, {314, 292}, {146, 85}, false},
};

class SkinStartTest : public SkinTest, public testing::WithParamInterface<StartCase> {};

TEST_P(SkinStartTest, AppliesTheChoiceToBothWindows) {
  const StartCase& c = GetParam();
  // Visibility starts opposite to the expected value, so each case proves that ApplySkinChoice
  // sets it either way.
  info_.SetSkinVisible(!c.expectedVisible);
  panel_.SetSkinVisible(!c.expectedVisible);
  const std::string infoFile = c.infoFile ? folder_.write("options/skin1.bmf", PictureBytes({70, 50}, "BMP")) : "";
  const std::string panelFile = c.panelFile ? folder_.write("options/skin2.bmf", PictureBytes({30, 20}, "GIF")) : "";
  // A window without a file keeps its built-in picture, as OnlyThePanelsFile shows for the
  // information window.
  player::ApplySkinChoice(c.noSkin, infoFile, panelFile, info_, panel_);
  EXPECT_EQ(infoSkin()->pixmap().size(), c.expectedInfoPicture);
  EXPECT_EQ(panelSkin()->pixmap().size(), c.expectedPanelPicture);
  EXPECT_EQ(info_.IsSkinVisible(), c.expectedVisible);
  EXPECT_EQ(panel_.IsSkinVisible(), c.expectedVisible);
}

INSTANTIATE_TEST_SUITE_P(Choices, SkinStartTest, testing::ValuesIn(kStartCases),
                         [](const auto& test) { return std::string(test.param.label); });

}  // namespace
