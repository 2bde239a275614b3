#pragma once
// A small HTTP server on 127.0.0.1 for tests of films loaded from an address.
// Each path gets a prepared answer; an answer may hold back the rest of its body
// until the test releases it, or cut the connection in the middle.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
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
  int requestCount_ = 0;
  // Last, so that it goes first: its sockets, which it deletes, still find the
  // tables above while they go.
  QTcpServer server_;
};

}  // namespace testsupport
