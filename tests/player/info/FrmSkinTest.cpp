// The skin selection driven headless: its lists, previews, and the copies that
// OK makes into the options folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <filesystem>

#include "platform/RecordingDesktop.h"
#include "player/info/frmSkin.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Unprivileged.h"

namespace {

using player::frmSkin;

// A red picture of one pixel in GIF form.
const std::string kGif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
                       ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                       35);

// Returns the encoded bytes of a picture of one colour and size in the given format, built in
// memory through a QBuffer.
std::string Encoded(const char* format, QSize size, QColor color) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes.toStdString();
}

class SkinSelectionTest : public testing::Test {
 protected:
  // Builds a skins folder holding three readable pictures, an unreadable .bmp, a text file, a
  // hidden .bmp and a directory named folder.bmp. Only the first four show in the lists.
  SkinSelectionTest() {
    folder.write("options/option.pvo", "");
    // write returns the full path; the substr drops the folder prefix and its separator, so read
    // gets a relative path and bmp holds the bytes as stored on disk.
    bmp = folder.read(folder.write("skins/ocean.bmp", Encoded("BMP", {30, 20}, Qt::blue)).substr(folder.path().size() + 1));
    folder.write("skins/Sunset.GIF", kGif);
    folder.write("skins/leaf.png", Encoded("PNG", {8, 8}, Qt::green));
    folder.write("skins/broken.bmp", "not a picture");
    folder.write("skins/notes.txt", "");
    folder.write("skins/.hidden.bmp", Encoded("BMP", {4, 4}, Qt::red));
    std::filesystem::create_directory(folder.file("skins/folder.bmp"));
  }

  // Each call builds a fresh window. Both loaders record "info:" or "panel:" plus the path and
  // report success, so tests can see what was loaded and in what order.
  void Open() {
    frmSkin::Links links;
    links.programFolder = folder.path();
    links.loadInfoSkin = [this](const std::string& path) {
      loaded.push_back("info:" + path);
      return true;
    };
    links.loadPanelSkin = [this](const std::string& path) {
      loaded.push_back("panel:" + path);
      return true;
    };
    window = std::make_unique<frmSkin>(std::move(links));
    window->Form_Load();
    window->ShowSkinSelection();
  }

  QListWidget* list(const char* name) { return window->findChild<QListWidget*>(name); }
  QLabel* label(const char* name) { return window->findChild<QLabel*>(name); }
  void choose(const char* listName, const QString& file) {
    const QList<QListWidgetItem*> items = list(listName)->findItems(file, Qt::MatchExactly);
    // Exactly one exact match is needed, so a name listed twice or missing fails here.
    ASSERT_EQ(items.size(), 1) << file.toStdString();
    list(listName)->setCurrentItem(items.front());
  }
  void click(const char* name) { window->findChild<QAbstractButton*>(name)->click(); }
  bool Present(const std::string& name) { return std::filesystem::exists(folder.file("options/" + name)); }

  platform::ScopedRecordingDesktop desktop;
  testsupport::TempFolder folder;
  std::string bmp;
  std::vector<std::string> loaded;
  std::unique_ptr<frmSkin> window;
};

TEST_F(SkinSelectionTest, BothListsOfferThePicturesOfTheSkinsFolderNoneSelected) {
  Open();
  EXPECT_EQ(window->windowTitle(), "Select skin");
  EXPECT_EQ(window->size(), QSize(328, 281));
  // Hidden files, non-pictures and the directory are left out, and the order ignores letter case:
  // Sunset.GIF sorts after ocean.bmp.
  const QStringList expected{"broken.bmp", "leaf.png", "ocean.bmp", "Sunset.GIF"};
  for (const char* name : {"File1", "File2"}) {
    QStringList names;
    for (int row = 0; row < list(name)->count(); ++row) names.append(list(name)->item(row)->text());
    EXPECT_EQ(names, expected) << name;
    EXPECT_TRUE(list(name)->selectedItems().isEmpty());
  }
  EXPECT_TRUE(label("StatusLine")->text().isEmpty());
}

TEST_F(SkinSelectionTest, ChoosingShowsThePreviewStretchedAndAnUnreadableFileSaysSo) {
  Open();
  choose("File1", "ocean.bmp");
  ASSERT_FALSE(label("Image1")->pixmap().isNull());
  // The preview keeps the picture's 30 by 20 pixels and relies on scaled contents to fill the
  // label.
  EXPECT_EQ(label("Image1")->pixmap().size(), QSize(30, 20));
  EXPECT_TRUE(label("Image1")->hasScaledContents());
  EXPECT_TRUE(label("Image2")->pixmap().isNull());
  choose("File2", "Sunset.GIF");
  EXPECT_EQ(label("Image2")->pixmap().size(), QSize(1, 1));

  choose("File1", "broken.bmp");
  EXPECT_TRUE(label("Image1")->pixmap().isNull());
  // An unreadable picture clears the preview and says so in the status line; choosing a readable
  // one clears the status line again.
  EXPECT_TRUE(label("StatusLine")->text().contains("broken.bmp is not a readable picture"));
  choose("File1", "leaf.png");
  EXPECT_TRUE(label("StatusLine")->text().isEmpty());
}

TEST_F(SkinSelectionTest, OkWithOnlyOneChoiceCopiesNothingAndCloses) {
  Open();
  choose("File1", "ocean.bmp");
  // OK needs both choices; with one it closes without copying or loading anything.
  click("Command1");
  EXPECT_FALSE(Present("skin1.bmf"));
  EXPECT_FALSE(Present("skin2.bmf"));
  EXPECT_TRUE(loaded.empty());
  EXPECT_FALSE(window->isVisible());
}

TEST_F(SkinSelectionTest, OkCopiesBothByteForByteAndPutsThemIntoTheWindows) {
  Open();
  // The second round copies over the .bmf files written in the first, which must also succeed.
  for (int round = 0; round < 2; ++round) {  // the second time over the same pictures
    SCOPED_TRACE(round);
    loaded.clear();
    window->ShowSkinSelection();
    choose("File1", "ocean.bmp");
    choose("File2", "Sunset.GIF");  // a GIF for the panel keeps its GIF content
    click("Command1");
    EXPECT_EQ(folder.read("options/skin1.bmf"), bmp);
    EXPECT_EQ(folder.read("options/skin2.bmf"), kGif);
    EXPECT_EQ(loaded, (std::vector<std::string>{"info:" + folder.file("options/skin1.bmf"),
                                                "panel:" + folder.file("options/skin2.bmf")}));
    EXPECT_FALSE(window->isVisible());
  }
  EXPECT_TRUE(desktop->messages.isEmpty());
}

// An unreadable choice is refused before any copy: the old skin1.bmf stays, skin2.bmf is not made
// and the window stays open.
TEST_F(SkinSelectionTest, UnreadablePictureIsRefusedWithAMessageAndNothingIsCopied) {
  folder.write("options/skin1.bmf", "old skin");
  Open();
  choose("File1", "leaf.png");
  choose("File2", "broken.bmp");
  click("Command1");
  ASSERT_EQ(desktop->messages.size(), 1);
  EXPECT_TRUE(desktop->messages.front().text.contains("broken.bmp"));
  EXPECT_EQ(folder.read("options/skin1.bmf"), "old skin");
  EXPECT_FALSE(Present("skin2.bmf"));
  EXPECT_TRUE(window->isVisible());
}

TEST_F(SkinSelectionTest, FailedCopyNamesTheFileKeepsTheOldSkinWholeAndStaysOpen) {
  folder.write("options/skin1.bmf", "old skin");
  Open();
  choose("File1", "ocean.bmp");
  choose("File2", "leaf.png");
  ::chmod(folder.file("options").c_str(), 0555);
  {
    // The options folder is made read-only first and the click runs unprivileged, so the copy
    // fails even when the tests run with full rights.
    testsupport::ScopedUnprivileged nobody;
    click("Command1");
  }
  ::chmod(folder.file("options").c_str(), 0755);
  ASSERT_EQ(desktop->messages.size(), 1);
  EXPECT_TRUE(desktop->messages.front().text.contains(window->SkinFolder() + "ocean.bmp"));
  EXPECT_TRUE(desktop->messages.front().text.contains(window->SkinFolder() + "leaf.png"));
  EXPECT_EQ(folder.read("options/skin1.bmf"), "old skin");
  EXPECT_FALSE(Present("skin2.bmf"));
  // The options folder still holds only option.pvo and the old skin1.bmf.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.file("options")), {}), 2)
      << "no temporary file is left behind";
  // The old copy that is still there stays in use.
  EXPECT_EQ(loaded, std::vector<std::string>{"info:" + folder.file("options/skin1.bmf")});
  EXPECT_TRUE(window->isVisible());
}

TEST_F(SkinSelectionTest, MissingOptionsFolderIsAFailedCopy) {
  // With no options folder the copy has nowhere to go: one message, the window stays open and
  // nothing is loaded.
  std::filesystem::remove_all(folder.file("options"));
  Open();
  choose("File1", "ocean.bmp");
  choose("File2", "leaf.png");
  click("Command1");
  ASSERT_EQ(desktop->messages.size(), 1);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(loaded.empty());
}

TEST_F(SkinSelectionTest, CancelCopiesNothing) {
  Open();
  choose("File1", "ocean.bmp");
  choose("File2", "leaf.png");
  // Cancel closes without copying or loading anything.
  click("Command2");
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(Present("skin1.bmf"));
  EXPECT_TRUE(loaded.empty());
}

TEST_F(SkinSelectionTest, MissingOrEmptySkinsFolderSaysSo) {
  std::filesystem::remove_all(folder.file("skins"));
  Open();
  EXPECT_EQ(list("File1")->count(), 0);
  EXPECT_TRUE(label("StatusLine")->text().contains("no \"skins\" folder"));
  // The folder is found whatever the letter case of its name; holding only a text file gives the
  // "holds no pictures" status, and OK then just closes.
  std::filesystem::create_directory(folder.file("SKINS"));  // names match without regard to case
  folder.write("SKINS/readme.txt", "");
  Open();
  EXPECT_TRUE(label("StatusLine")->text().contains("holds no pictures"));
  click("Command1");
  EXPECT_FALSE(window->isVisible());
}

}  // namespace
