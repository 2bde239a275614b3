// The page view that stands in for the browser control: local pages with their
// pictures, inline pages, web pages fetched over http, and links.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

#include "platform/RecordingDesktop.h"
#include "player/online/PageView.h"
#include "tests/support/LoopbackFilmServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitUntil.h"

namespace {

using player::PageView;

// Encodes a solid picture of the given size and colour as PNG bytes in memory, for the loopback
// server to serve as a picture file.
QByteArray PngBytes(QSize size, Qt::GlobalColor color) {
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(color);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return png;
}

TEST(PageView, InlinePageShowsTheTextAfterAbout) {
  PageView view;
  // An about: address shows the text after the prefix as HTML; loadCount counts successful loads,
  // here one.
  view.Navigate2("about:<h3>Plyvanto</h3>");
  EXPECT_EQ(view.toPlainText(), "Plyvanto");
  EXPECT_EQ(view.loadCount(), 1);
}

TEST(PageView, LocalPageShowsWithThePictureBesideIt) {
  testsupport::TempFolder folder;
  QImage picture(20, 10, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(QString::fromStdString(folder.file("banner.gif")), "PNG"));
  folder.write("banner.htm", "<p>Local banner</p><img src=\"banner.gif\">");
  PageView view;
  view.Navigate2(QString::fromStdString(folder.file("banner.htm")));
  EXPECT_TRUE(view.toPlainText().contains("Local banner"));
  // The picture is read when the page is laid out; its content, not its name,
  // decides the format.
  view.resize(300, 100);
  // The picture is only fetched when the page is laid out, so the view is shown and pending events
  // run before the resource is read.
  view.show();
  QCoreApplication::processEvents();
  const QVariant loaded = view.document()->resource(QTextDocument::ImageResource, QUrl("banner.gif"));
  ASSERT_TRUE(loaded.isValid());
  // The document may hold the resource as raw bytes or as a decoded image, so both forms are
  // turned into an image before the size is compared.
  const QImage shown = loaded.typeId() == QMetaType::QByteArray ? QImage::fromData(loaded.toByteArray())
                                                                : loaded.value<QImage>();
  EXPECT_EQ(shown.size(), QSize(20, 10));
}

TEST(PageView, MissingLocalPageShowsNothing) {
  PageView view;
  // A missing file leaves loadCount at 0; the later tests use this count to tell a failed load
  // from an empty page.
  view.Navigate2("/no/such/folder/banner.htm");
  EXPECT_TRUE(view.toPlainText().isEmpty());
  EXPECT_EQ(view.loadCount(), 0);
}

// The signals are emitted directly, without clicking the page. Only the https and http addresses
// reach the desktop, each as explorer followed by the URL, and in the order clicked; the file,
// javascript and ftp links start nothing.
TEST(PageView, LinksOpenOnlyWebAddressesInTheDesktopsBrowser) {
  platform::ScopedRecordingDesktop desktop;
  PageView view;
  view.Navigate2("about:<a href='https://example.org/a b'>x</a>");
  emit view.anchorClicked(QUrl("https://example.org/page?x=1"));
  emit view.anchorClicked(QUrl("http://example.org/"));
  emit view.anchorClicked(QUrl("file:///etc/passwd"));
  emit view.anchorClicked(QUrl("javascript:alert(1)"));
  emit view.anchorClicked(QUrl("ftp://example.org/"));
  EXPECT_EQ(desktop->startedCommands,
            (QStringList{"explorer https://example.org/page?x=1", "explorer http://example.org/"}));
}

// loadCount reaching 1 marks the end of the asynchronous fetch. The script's text must be absent,
// so the script was not run.
TEST(PageView, WebPageIsFetchedAndShownWithoutItsScripts) {
  testsupport::LoopbackFilmServer server;
  server.answer("/banner.htm", {200, "<html><body><p>From the web</p><script>document.write('ran')</script></body></html>"});
  PageView view;
  view.Navigate2(server.address("/banner.htm"));
  ASSERT_TRUE(testsupport::WaitUntil([&] { return view.loadCount() == 1; }));
  EXPECT_TRUE(view.toPlainText().contains("From the web"));
  EXPECT_FALSE(view.toPlainText().contains("ran"));
}

TEST(PageView, WebPagePicturesAreFetchedOnceAndShown) {
  const QByteArray png = PngBytes(QSize(12, 7), Qt::blue);
  testsupport::LoopbackFilmServer server;
  server.answer("/banner.htm", {200, "<p>Banner</p><img src=\"pics/ad.gif\"><img src=\"pics/ad.gif\">"});
  server.answer("/pics/ad.gif", {200, png});
  PageView view;
  view.resize(400, 100);
  view.show();
  view.Navigate2(server.address("/banner.htm"));
  const auto shown = [&] {
    const QVariant resource = view.document()->resource(QTextDocument::ImageResource, QUrl("pics/ad.gif"));
    return resource.value<QImage>().size() == QSize(12, 7);
  };
  ASSERT_TRUE(testsupport::WaitUntil(shown));
  // Two requests in total, one for the page and one for the picture, even though two img tags name
  // the same picture.
  EXPECT_EQ(server.requestCount(), 2);
}

// The tracker picture is served only by the loopback server, so any request from a local or inline
// page would raise the server's request count.
TEST(PageView, LocalAndInlinePagesNeverReachTheNetwork) {
  const QByteArray png = PngBytes(QSize(3, 3), Qt::red);
  testsupport::LoopbackFilmServer server;
  server.answer("/tracker.gif", {200, png});
  server.answer("/page.htm", {200, "<img src=\"tracker.gif\">"});
  testsupport::TempFolder folder;
  const std::string tracker = server.address("/tracker.gif").toStdString();
  folder.write("banner.htm", "<img src=\"" + tracker + "\">");
  PageView view;
  view.resize(300, 100);
  view.show();
  // Laying a page out asks for its pictures.
  view.Navigate2(QString::fromStdString(folder.file("banner.htm")));
  // Asking for the document's size forces layout at once, and layout is when pictures are
  // requested.
  view.document()->size();
  view.Navigate2("about:<img src=\"" + QString::fromStdString(tracker) + "\">");
  view.document()->size();
  // A web page with the same picture comes last: once its picture is shown,
  // a request either earlier page had sent would have reached the server first.
  view.Navigate2(server.address("/page.htm"));
  ASSERT_TRUE(testsupport::WaitUntil([&] {
    return view.document()->resource(QTextDocument::ImageResource, QUrl("tracker.gif")).value<QImage>().size() == QSize(3, 3);
  }));
  EXPECT_EQ(server.requestCount(), 2);  // the web page and its picture
}

// The spy waits on the view's own network manager, because with a failed answer loadCount never
// changes and cannot be waited for.
TEST(PageView, FailedWebPageLeavesTheViewEmpty) {
  testsupport::LoopbackFilmServer server;
  server.answer("/banner.htm", {404, "<p>not found page</p>"});
  PageView view;
  view.Navigate2(server.address("/banner.htm"));
  auto* network = view.findChild<QNetworkAccessManager*>();
  ASSERT_NE(network, nullptr);
  QSignalSpy answered(network, &QNetworkAccessManager::finished);
  ASSERT_TRUE(testsupport::WaitUntil([&] { return answered.count() == 1; }));
  EXPECT_EQ(view.loadCount(), 0);
  EXPECT_TRUE(view.toPlainText().isEmpty());
}

}  // namespace
