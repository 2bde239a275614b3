/*
 * Runs downloads that scripts ask for through one QNetworkAccessManager, created on first use, and
 * keeps each under an id in fetches_ until take() hands over its result. start() resolves and
 * checks the address and returns 0 when it refuses. finished() records how a reply ended, and
 * take() removes the entry once it is done; clear() aborts whatever still runs.
 */
#include "flash/control/ScriptFetches.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "flash/movie/LocalFiles.h"

namespace flash {

ScriptFetches::ScriptFetches(QObject* parent) : QObject(parent) {}

ScriptFetches::~ScriptFetches() { clear(); }

void ScriptFetches::clear() {
  for (auto& [id, fetch] : fetches_) {
    if (!fetch.reply) continue;
    // Disconnected first so the finished signal that abort() emits does not call finished() while
    // the map is being iterated.
    fetch.reply->disconnect(this);
    fetch.reply->abort();
    fetch.reply->deleteLater();
  }
  fetches_.clear();
}

uint64_t ScriptFetches::start(const std::string& address) {
  QUrl url(QString::fromStdString(address));
  if (url.isRelative()) {
    if (base_.isEmpty()) return 0;
    url = base_.resolved(url);
  }
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) return 0;
  // Counts every entry not yet taken, finished or not, so results left untaken also hold a place.
  if (fetches_.size() >= kMostRunning) return 0;
  if (network_ == nullptr) network_ = new QNetworkAccessManager(this);
  // Ids start at 1, so 0 never names a fetch and can mean refusal.
  const uint64_t id = nextId_++;
  QNetworkReply* reply = network_->get(QNetworkRequest(url));
  fetches_[id].reply = reply;
  connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 received, qint64) {
    if (received > static_cast<qint64>(movie::LocalFiles::kMostBytes)) reply->abort();
  });
  connect(reply, &QNetworkReply::finished, this, [this, id] { finished(id); });
  return id;
}

void ScriptFetches::finished(uint64_t id) {
  const auto it = fetches_.find(id);
  if (it == fetches_.end() || !it->second.reply) return;
  QNetworkReply* reply = it->second.reply;
  it->second.done = true;
  if (reply->error() == QNetworkReply::NoError) {
    const QByteArray bytes = reply->readAll();
    if (bytes.size() <= static_cast<qsizetype>(movie::LocalFiles::kMostBytes)) {
      it->second.bytes = std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
    }
  }
  it->second.reply = nullptr;
  reply->deleteLater();
}

std::optional<std::optional<std::string>> ScriptFetches::take(uint64_t fetch) {
  const auto it = fetches_.find(fetch);
  // Unknown ids, including 0 and ids already taken, report failure; a finished fetch with an error
  // or an oversized body also gives an empty inner optional.
  if (it == fetches_.end()) return std::optional<std::string>();  // dropped: it failed
  if (!it->second.done) return std::nullopt;
  std::optional<std::string> bytes = std::move(it->second.bytes);
  fetches_.erase(it);
  return bytes;
}

}  // namespace flash
