#include "player/online/PageView.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStringDecoder>

#include "common/FileExist.h"
#include "common/Paths.h"
#include "platform/Desktop.h"

namespace player {
namespace {

bool IsWebAddress(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

}  // namespace

PageView::PageView(QWidget* parent) : QTextBrowser(parent) {
  setOpenLinks(false);
  setOpenExternalLinks(false);
  // Shown pages are only looked at and clicked: the view never takes the focus.
  setFocusPolicy(Qt::NoFocus);
  setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  connect(this, &QTextBrowser::anchorClicked, this, &PageView::OpenLink);
}

PageView::~PageView() {
  if (reply_) reply_->abort();
}

void PageView::Navigate2(const QString& address) {
  address_ = address;
  if (reply_) reply_->abort();
  pictureFetches_.clear();
  if (address.startsWith(QLatin1String("about:"), Qt::CaseInsensitive)) {
    setHtml(address.mid(6));
    Shown();
    return;
  }
  const QUrl url(address, QUrl::StrictMode);
  if (IsWebAddress(url)) {
    FetchWebPage(url);
    return;
  }
  // A plain file path, either separator, names matched without regard to case.
  const std::string onDisk = common::ResolvePathIgnoringCase(common::ToNativePath(address.toStdString()));
  if (onDisk.empty()) {
    setHtml(QString());
    return;
  }
  setSource(QUrl::fromLocalFile(QString::fromStdString(onDisk)), QTextDocument::HtmlResource);
  Shown();
}

QNetworkReply* PageView::Fetch(const QUrl& url) {
  if (!network_) network_ = new QNetworkAccessManager(this);
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setMaximumRedirectsAllowed(5);
  QNetworkReply* reply = network_->get(request);
  connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
    if (received > kMaxPageBytes) reply->abort();
  });
  return reply;
}

void PageView::FetchWebPage(const QUrl& url) {
  QNetworkReply* reply = Fetch(url);
  reply_ = reply;
  connect(reply, &QNetworkReply::finished, this, &PageView::ShowFetchedPage);
}

// Pictures of a web page arrive after the page: each is fetched once, then put
// into the document, which lays the page out again with it.
void PageView::FetchWebPicture(const QUrl& name, const QUrl& address) {
  if (pictureFetches_.contains(name) || pictureFetches_.size() >= kMaxWebPictures) return;
  pictureFetches_.insert(name);
  QNetworkReply* reply = Fetch(address);
  connect(reply, &QNetworkReply::finished, this, [this, reply, name] { ShowFetchedPicture(reply, name); });
}

// `name` is the picture's address as the page writes it, which is what the
// document looks it up by.
void PageView::ShowFetchedPicture(QNetworkReply* reply, const QUrl& name) {
  reply->deleteLater();
  // A picture of a page no longer on view is dropped.
  if (!pictureFetches_.contains(name) || reply->error() != QNetworkReply::NoError) return;
  const QImage picture = QImage::fromData(reply->readAll());
  if (picture.isNull()) return;
  document()->addResource(QTextDocument::ImageResource, name, picture);
  document()->markContentsDirty(0, document()->characterCount());
  viewport()->update();
}

void PageView::ShowFetchedPage() {
  QNetworkReply* reply = qobject_cast<QNetworkReply*>(sender());
  if (!reply) return;
  reply->deleteLater();
  if (reply != reply_ || reply->error() != QNetworkReply::NoError) return;
  const QByteArray bytes = reply->readAll();
  if (bytes.size() > kMaxPageBytes) return;
  // Pictures and links of the page are found from its own address.
  document()->setBaseUrl(reply->url());
  auto decoder = QStringDecoder::decoderForHtml(bytes);
  setHtml(decoder.isValid() ? QString(decoder(bytes)) : QString::fromUtf8(bytes));
  document()->setBaseUrl(reply->url());
  Shown();
}

// Pictures of local pages come from disk. Pictures of web pages are fetched,
// and only for a page that came from the web: a local or inline page never
// reaches the network by itself. Nothing but pictures is fetched.
QVariant PageView::loadResource(int type, const QUrl& name) {
  const QUrl resolved = document()->baseUrl().resolved(name);
  if (IsWebAddress(resolved)) {
    if (type == QTextDocument::ImageResource && IsWebAddress(document()->baseUrl())) FetchWebPicture(name, resolved);
    return {};
  }
  return QTextBrowser::loadResource(type, name);
}

void PageView::OpenLink(const QUrl& link) {
  QUrl target = link;
  if (link.isRelative()) target = (source().isValid() ? source() : document()->baseUrl()).resolved(link);
  if (!IsWebAddress(target)) return;
  platform::desktop().StartProgram(QStringLiteral("explorer ") + target.toString(QUrl::FullyEncoded));
}

void PageView::Shown() {
  ++loadCount_;
  emit pageShown();
}

}  // namespace player
