#pragma once
// The tests' one HTTP server, on 127.0.0.1, for films loaded from an address.
// Each path gets a prepared answer; an answer may hold back the rest of its body
// until the test releases it, or cut the connection in the middle. The server
// counts the body bytes it sent and notices when a client hangs up.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

namespace testsupport {

class LoopbackFilmServer : public QObject {
  Q_OBJECT

 public:
  struct Answer {
    int status = 200;
    QByteArray body;
    // Bytes of the body sent at once; the rest waits for releaseHeldBodies().
    // Negative: the whole body at once.
    qsizetype firstPart = -1;
    // Close the connection after the first part instead of ever sending the rest.
    bool cutAfterFirstPart = false;
  };

  LoopbackFilmServer();

  // The address of `path` ("/film.swf") on this server.
  QString address(const QString& path) const;
  void answer(const QString& path, const Answer& answer);
  // Sends the held-back rest of every answer that has one.
  void releaseHeldBodies();
  int requestCount() const { return requestCount_; }
  // Bytes of answer bodies written so far, over all requests.
  qint64 bodyBytesSent() const { return bodyBytesSent_; }
  // A client closed a connection before the server did (a dropped download).
  bool clientHungUp() const { return clientHungUp_; }

  // An address on 127.0.0.1 where nothing listens: connecting is refused.
  static QString RefusingAddress(const QString& path);

 private:
  struct Held {
    QPointer<QTcpSocket> socket;
    QByteArray rest;
  };

  void onNewConnection();
  void onReadyRead(QTcpSocket* socket);

  QHash<QString, Answer> answers_;
  QHash<QTcpSocket*, QByteArray> requests_;
  QList<Held> held_;
  QSet<QTcpSocket*> closing_;  // connections the server ends itself
  int requestCount_ = 0;
  qint64 bodyBytesSent_ = 0;
  bool clientHungUp_ = false;
  // Last, so that it goes first: its sockets, which it deletes, still find the
  // tables above while they go.
  QTcpServer server_;
};

}  // namespace testsupport
