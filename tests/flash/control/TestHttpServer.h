#pragma once
// A tiny web server on 127.0.0.1 for the control's download tests. It answers
// every request with one scripted response: a status, a body, and optionally
// the body in chunks sent one at a time on a timer.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace controltest {

class TestHttpServer : public QObject {
 public:
  TestHttpServer();

  // The response: status line text ("200 OK", "404 Not Found") and body. With
  // chunkSize > 0 the body goes out chunkSize bytes every intervalMs.
  void respond(const QByteArray& status, const QByteArray& body, int chunkSize = 0, int intervalMs = 0);
  // Holds the rest of the body back until release() (after the first chunk).
  void holdAfterFirstChunk() { hold_ = true; }
  void release();

  QString address(const QString& path) const;
  qint64 bodyBytesSent() const { return sent_; }
  int requestCount() const { return requests_; }
  // The client closed its end of a connection (a dropped download).
  bool clientHungUp() const { return hungUp_; }

 private:
  void onConnection();
  void sendNextChunk();

  QTcpServer server_;
  QPointer<QTcpSocket> socket_;
  QTimer chunkTimer_;
  QByteArray status_ = "200 OK";
  QByteArray body_;
  int chunkSize_ = 0;
  qint64 sent_ = 0;
  int requests_ = 0;
  bool hold_ = false;
  bool hungUp_ = false;
};

}  // namespace controltest
