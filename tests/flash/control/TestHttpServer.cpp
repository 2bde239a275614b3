/*
 * Answers each connection on a loopback port with the scripted response once a complete request
 * header has arrived. onConnection writes the status and headers, with Content-Length for the
 * whole body, then either the whole body followed by a close, or the first chunk, after which
 * chunkTimer_ drives sendNextChunk until the body is out. socket_ and sent_ follow only the latest
 * connection. hold_ keeps the timer stopped until release().
 */
#include "tests/flash/control/TestHttpServer.h"

#include <QHostAddress>

namespace controltest {

TestHttpServer::TestHttpServer() {
  // Port 0 lets the system pick a free port, which address() reads back.
  server_.listen(QHostAddress::LocalHost, 0);
  connect(&server_, &QTcpServer::newConnection, this, &TestHttpServer::onConnection);
  connect(&chunkTimer_, &QTimer::timeout, this, &TestHttpServer::sendNextChunk);
}

void TestHttpServer::respond(const QByteArray& status, const QByteArray& body, int chunkSize, int intervalMs) {
  status_ = status;
  body_ = body;
  chunkSize_ = chunkSize;
  chunkTimer_.setInterval(intervalMs);
}

QString TestHttpServer::address(const QString& path) const {
  return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
}

void TestHttpServer::onConnection() {
  QTcpSocket* socket = server_.nextPendingConnection();
  if (socket == nullptr) return;
  socket_ = socket;
  connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  connect(socket, &QTcpSocket::disconnected, this, [this] { hungUp_ = true; });
  // The "answered" property stops later readyRead signals on the same socket from answering a
  // second time.
  connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
    // One request a connection; answer once its header is complete.
    if (!socket->property("answered").toBool() && socket->peek(65536).contains("\r\n\r\n")) {
      socket->setProperty("answered", true);
      socket->readAll();
      ++requests_;
      sent_ = 0;
      socket->write("HTTP/1.1 " + status_ + "\r\nContent-Type: application/x-shockwave-flash\r\nContent-Length: " +
                    QByteArray::number(body_.size()) + "\r\nConnection: close\r\n\r\n");
      if (chunkSize_ <= 0) {
        socket->write(body_);
        sent_ = body_.size();
        socket->disconnectFromHost();
      } else {
        sendNextChunk();
        if (!hold_) chunkTimer_.start();
      }
    }
  });
}

// Starting the timer with no connection is harmless: sendNextChunk stops it again once it finds
// socket_ null.
void TestHttpServer::release() {
  hold_ = false;
  chunkTimer_.start();
}

void TestHttpServer::sendNextChunk() {
  // socket_ is a QPointer, so it turns null once the disconnected socket is deleted, and the timer
  // stops.
  if (!socket_) {
    chunkTimer_.stop();
    return;
  }
  // mid clamps at the end of the body: 10 bytes in chunks of 4 go out as 4, 4 and 2, and the third
  // write closes the connection.
  const QByteArray chunk = body_.mid(sent_, chunkSize_);
  socket_->write(chunk);
  socket_->flush();
  sent_ += chunk.size();
  if (sent_ >= body_.size()) {
    chunkTimer_.stop();
    socket_->disconnectFromHost();
  }
}

}  // namespace controltest
