// The local help: every page that a help page links to is there, spelt as the
// link spells it (browsers on this platform tell letter case apart), and every
// anchor a link names exists on its page.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

const QString kHelpFolder = QStringLiteral(PLYVANTO_TEST_DATA_DIR "/../../../assets/help");

QString Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(HelpPages, EveryLocalLinkReachesAnExistingPageAndAnchor) {
  const QDir folder(kHelpFolder);
  const QStringList pages = folder.entryList({"*.HTM"}, QDir::Files);
  ASSERT_TRUE(pages.contains("INDEX.HTM"));
  const QRegularExpression link(QStringLiteral("href=\"([^\"]+)\""));
  int links = 0;
  for (const QString& page : pages) {
    for (const QRegularExpressionMatch& match : link.globalMatch(Read(folder.filePath(page)))) {
      const QString target = match.captured(1);
      if (target.contains(QLatin1String("://"))) continue;
      ++links;
      const QString file = target.section('#', 0, 0);
      const QString anchor = target.section('#', 1);
      const QString targetPage = file.isEmpty() ? page : file;
      ASSERT_TRUE(pages.contains(targetPage)) << page.toStdString() << " links to " << target.toStdString();
      if (!anchor.isEmpty()) {
        EXPECT_TRUE(Read(folder.filePath(targetPage)).contains("name=\"" + anchor + "\""))
            << page.toStdString() << " links to " << target.toStdString();
      }
    }
  }
  EXPECT_GT(links, pages.size()) << "each page links back to the contents";
}

TEST(HelpPages, IndexReachesEveryPage) {
  const QDir folder(kHelpFolder);
  const QString index = Read(folder.filePath("INDEX.HTM"));
  for (const QString& page : folder.entryList({"*.HTM"}, QDir::Files)) {
    if (page == "INDEX.HTM") continue;
    EXPECT_TRUE(index.contains("href=\"" + page + "\"")) << page.toStdString();
  }
}

}  // namespace
