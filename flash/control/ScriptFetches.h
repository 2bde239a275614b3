#pragma once
// The files a film's scripts fetch over the network (Sound.loadSound):
// http and https addresses, and, for a film from the web, addresses beside
// it. Downloads run in the background; the movie takes what came at a
// later tick. No other scheme is fetched; a file larger than the films'
// own limit on files (64 MB) fails, and at most 16 downloads run at once.
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <map>

#include "flash/movie/RemoteFiles.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace flash {

class ScriptFetches final : public QObject, public movie::RemoteFiles {
  Q_OBJECT

 public:
  explicit ScriptFetches(QObject* parent = nullptr);
  ~ScriptFetches() override;

  // Addresses without a scheme are taken from `base` (the film's address);
  // with an empty base they are not fetched.
  void setBase(const QUrl& base) { base_ = base; }
  // Drops every download (the movie that asked is gone).
  void clear();

  uint64_t start(const std::string& address) override;
  std::optional<std::optional<std::string>> take(uint64_t fetch) override;

  static constexpr size_t kMostRunning = 16;

 private:
  struct Fetch {
    QPointer<QNetworkReply> reply;
    bool done = false;
    std::optional<std::string> bytes;
  };
  void finished(uint64_t id);

  QNetworkAccessManager* network_ = nullptr;
  QUrl base_;
  std::map<uint64_t, Fetch> fetches_;
  uint64_t nextId_ = 1;
};

}  // namespace flash
