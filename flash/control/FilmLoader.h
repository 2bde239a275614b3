#pragma once
// Fetches the film a Movie text names and reads it: a file path (either
// separator, a leading drive letter naming the root folder) is read at once; an
// http or https address is downloaded in the background and read again as its
// bytes arrive, so the frames that are complete can play before the rest.
// Addresses of any other scheme are never fetched.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <memory>

#include "flash/swf/Film.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace flash {

enum class MovieSourceKind { Path, WebAddress, OtherScheme };
MovieSourceKind ClassifyMovieSource(const QString& movie);

class FilmLoader : public QObject {
  Q_OBJECT

 public:
  explicit FilmLoader(QObject* parent = nullptr);
  ~FilmLoader() override;

  // Starts loading `movie`, dropping any load still running. A path is read
  // before this returns (its signals come from inside this call).
  void load(const QString& movie);
  // Drops the load that is running, if any; no more signals come from it.
  void cancel();
  bool loading() const;
  // A download that receives nothing for this long fails ("stopped sending").
  void setStallTimeout(int milliseconds) { stallTimeoutMs_ = milliseconds; }

 signals:
  // A readable film, or a newer reading of one still arriving (`complete` false).
  void filmRead(std::shared_ptr<const swf::Film> film, bool complete);
  void progress(qint64 received, qint64 total);
  void failed(const QString& reason);

 private:
  void loadPath(const QString& movie);
  void loadAddress(const QString& movie);
  void onReadyRead();
  void onFinished();
  void readReceived(bool complete);

  QNetworkAccessManager* network_ = nullptr;
  QPointer<QNetworkReply> reply_;
  QByteArray received_;
  qsizetype lastReadSize_ = 0;
  bool haveFilm_ = false;
  int stallTimeoutMs_ = 30000;
};

}  // namespace flash
