#include "flash/control/FilmLoader.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

#include "common/FileExist.h"

namespace flash {

namespace {

// The most a download may bring; a film that claims more is not a film we play.
constexpr qsizetype kMostFilmBytes = 256 * 1024 * 1024;
// A film still arriving is read again once this many more bytes are there (or
// a quarter more than at the last reading, for big films), and when it is done.
constexpr qsizetype kReadAgainBytes = 4096;

bool HasFilmSignature(const QByteArray& bytes) {
  return bytes.startsWith("FWS") || bytes.startsWith("CWS") || bytes.startsWith("ZWS");
}

std::span<const uint8_t> AsBytes(const QByteArray& bytes) {
  return {reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())};
}

}  // namespace

MovieSourceKind ClassifyMovieSource(const QString& movie) {
  const QString trimmed = movie.trimmed();
  if (trimmed.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
      trimmed.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
    return MovieSourceKind::WebAddress;
  }
  // "C:\..." is a path (a one-letter "scheme" is a drive); "ftp://..." is not.
  static const QRegularExpression otherScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
  if (otherScheme.match(trimmed).hasMatch()) return MovieSourceKind::OtherScheme;
  return MovieSourceKind::Path;
}

FilmLoader::FilmLoader(QObject* parent) : QObject(parent) {}

FilmLoader::~FilmLoader() { cancel(); }

bool FilmLoader::loading() const { return !reply_.isNull(); }

void FilmLoader::cancel() {
  if (reply_) {
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
  }
  received_.clear();
  lastReadSize_ = 0;
  haveFilm_ = false;
}

void FilmLoader::load(const QString& movie) {
  cancel();
  switch (ClassifyMovieSource(movie)) {
    case MovieSourceKind::Path:
      loadPath(movie);
      break;
    case MovieSourceKind::WebAddress:
      loadAddress(movie);
      break;
    case MovieSourceKind::OtherScheme:
      emit failed(tr("Only http and https addresses are loaded: %1").arg(movie));
      break;
  }
}

void FilmLoader::loadPath(const QString& movie) {
  // The film is found the way the file test finds it, so a name that passed
  // the test (other letter case, blanks around it) opens.
  const std::string path = common::ResolveUserPath(movie.toStdString());
  swf::ReadResult result = swf::ReadFilmFile(path);
  if (!result.film) {
    emit failed(QString::fromStdString(result.error));
    return;
  }
  emit filmRead(result.film, true);
}

void FilmLoader::loadAddress(const QString& movie) {
  if (network_ == nullptr) network_ = new QNetworkAccessManager(this);
  QNetworkRequest request{QUrl(movie.trimmed())};
  // Redirects are followed, but never from https down to http.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  // A server that stops sending would otherwise leave the film loading forever.
  request.setTransferTimeout(stallTimeoutMs_);
  reply_ = network_->get(request);
  connect(reply_, &QNetworkReply::readyRead, this, &FilmLoader::onReadyRead);
  connect(reply_, &QNetworkReply::finished, this, &FilmLoader::onFinished);
  connect(reply_, &QNetworkReply::downloadProgress, this, &FilmLoader::progress);
  // Nothing has arrived yet, but the download runs: say so at once.
  emit progress(0, -1);
}

void FilmLoader::onReadyRead() {
  if (!reply_) return;
  const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (status >= 400) return;  // an error page: `finished` reports it
  received_ += reply_->readAll();
  // Told at every arrival: the reply's own progress signal is held back for a
  // while after the start, so a download that stalls early would not show.
  const QVariant announced = reply_->header(QNetworkRequest::ContentLengthHeader);
  emit progress(received_.size(), announced.isValid() ? announced.toLongLong() : -1);
  if (received_.size() > kMostFilmBytes) {
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
    emit failed(tr("The film is too big"));
    return;
  }
  if (received_.size() >= 3 && !HasFilmSignature(received_)) return;  // judged when finished
  const qsizetype growth = received_.size() - lastReadSize_;
  if (growth >= std::max(kReadAgainBytes, lastReadSize_ / 4)) readReceived(false);
}

void FilmLoader::onFinished() {
  if (!reply_) return;
  QNetworkReply* reply = reply_;
  reply_ = nullptr;
  reply->deleteLater();
  if (reply->error() == QNetworkReply::OperationCanceledError || reply->error() == QNetworkReply::TimeoutError) {
    // Loads this loader drops itself never get here, so only the stall timeout
    // cancels a download.
    emit failed(tr("The server stopped sending the film"));
    return;
  }
  if (reply->error() != QNetworkReply::NoError) {
    emit failed(reply->errorString());
    return;
  }
  received_ += reply->readAll();
  if (!HasFilmSignature(received_)) {
    emit failed(tr("Not a Flash film"));
    return;
  }
  readReceived(true);
}

void FilmLoader::readReceived(bool complete) {
  lastReadSize_ = received_.size();
  swf::ReadResult result = swf::ReadFilm(AsBytes(received_));
  if (result.film && result.film->frames.count() > 0) {
    haveFilm_ = true;
    emit filmRead(result.film, complete);
  } else if (complete) {
    emit failed(result.error.empty() ? tr("Not a Flash film") : QString::fromStdString(result.error));
  }
}

}  // namespace flash
