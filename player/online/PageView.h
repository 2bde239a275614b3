#pragma once
// A light page view that stands in for a web browser control. It shows a local
// HTML file with its pictures, an inline "about:" page (the text after "about:"
// is the page's HTML), or a web page fetched over http or https together with
// its pictures. It never runs anything in a page. A click on a link opens http and https addresses in the
// desktop's browser; other links do nothing.
#include <QPointer>
#include <QSet>
#include <QUrl>
#include <QTextBrowser>

class QNetworkAccessManager;
class QNetworkReply;

namespace player {

class PageView : public QTextBrowser {
  Q_OBJECT

 public:
  // Web pages larger than this are not shown.
  static constexpr qint64 kMaxPageBytes = 2 * 1024 * 1024;
  // A web page's pictures: at most this many, each no larger than a page.
  static constexpr int kMaxWebPictures = 32;

  explicit PageView(QWidget* parent = nullptr);
  ~PageView() override;

  void Navigate2(const QString& address);

  // The address last navigated to, and how many times a page was loaded.
  QString address() const { return address_; }
  int loadCount() const { return loadCount_; }

 signals:
  // A page was put on view (for web pages: once it has arrived).
  void pageShown();

 protected:
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  QNetworkReply* Fetch(const QUrl& url);
  void FetchWebPage(const QUrl& url);
  void ShowFetchedPage();
  void FetchWebPicture(const QUrl& name, const QUrl& address);
  void ShowFetchedPicture(QNetworkReply* reply, const QUrl& name);
  void OpenLink(const QUrl& link);
  void Shown();

  QString address_;
  int loadCount_ = 0;
  QNetworkAccessManager* network_ = nullptr;
  QPointer<QNetworkReply> reply_;
  QSet<QUrl> pictureFetches_;  // asked for on the page on view
};

}  // namespace player
