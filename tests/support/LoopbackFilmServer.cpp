/*
 * Serves prepared HTTP answers on the loopback address. Each new socket gets handlers: read data
 * builds up per socket in requests_ until the header ends, then the path selects an answer,
 * falling back to 404, and the head plus the first part of the body is written. The rest of the
 * body is then cut off, held in held_ until releaseHeldBodies, or the connection is closed.
 * closing_ marks the connections the server ends itself, so a disconnect from any other socket
 * counts as a client hang-up; sockets delete themselves on disconnect and their entries are
 * removed when they are destroyed.
 */
#include "tests/support/LoopbackFilmServer.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace testsupport {

namespace {
QByteArray ReasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 403: return "Forbidden";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    default: return "Status";
  }
}
}  // namespace

LoopbackFilmServer::LoopbackFilmServer() {
  // Port 0 lets the system pick a free port, which address() then reports.
  if (!server_.listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("cannot listen on 127.0.0.1");
  connect(&server_, &QTcpServer::newConnection, this, &LoopbackFilmServer::onNewConnection);
}

QString LoopbackFilmServer::address(const QString& path) const {
  return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
}

void LoopbackFilmServer::answer(const QString& path, const Answer& prepared) { answers_[path] = prepared; }

void LoopbackFilmServer::releaseHeldBodies() {
  // held_ is emptied before sending; a socket deleted meanwhile leaves a null QPointer and is
  // skipped.
  for (const Held& held : std::exchange(held_, {})) {
    if (!held.socket) continue;
    held.socket->write(held.rest);
    bodyBytesSent_ += held.rest.size();
    // Marked before disconnecting, so the disconnected handler does not take this close for a
    // hang-up.
    closing_.insert(held.socket.data());
    held.socket->disconnectFromHost();
  }
}

QString LoopbackFilmServer::RefusingAddress(const QString& path) {
  // A port that was free a moment ago: nothing listens there any more.
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("cannot listen on 127.0.0.1");
  const quint16 port = probe.serverPort();
  probe.close();
  return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path);
}

void LoopbackFilmServer::onNewConnection() {
  while (QTcpSocket* socket = server_.nextPendingConnection()) {
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
      if (!closing_.contains(socket)) clientHungUp_ = true;
    });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // Entries are dropped on destruction, so a later socket created at the same address does not
    // inherit old request bytes or a closing mark.
    connect(socket, &QObject::destroyed, this, [this, socket] {
      requests_.remove(socket);
      closing_.remove(socket);
    });
  }
}

void LoopbackFilmServer::onReadyRead(QTcpSocket* socket) {
  QByteArray& request = requests_[socket];
  request += socket->readAll();
  const qsizetype headerEnd = request.indexOf("\r\n\r\n");
  // Without a blank line the header is incomplete; the bytes stay buffered until more data
  // arrives.
  if (headerEnd < 0) return;
  ++requestCount_;
  // "GET /path HTTP/1.1"
  const QList<QByteArray> requestLine = request.left(request.indexOf("\r\n")).split(' ');
  // "GET /film.swf HTTP/1.1" gives "/film.swf"; a query string stays part of the path.
  const QString path = requestLine.size() >= 2 ? QString::fromLatin1(requestLine[1]) : QString();
  request.clear();

  const Answer prepared = answers_.value(path, Answer{404, "Not Found", -1, false});
  QByteArray head = "HTTP/1.1 " + QByteArray::number(prepared.status) + ' ' + ReasonPhrase(prepared.status) + "\r\n";
  head += "Content-Type: " + QByteArray(prepared.status == 200 ? "application/x-shockwave-flash" : "text/plain") + "\r\n";
  // Content-Length is always the full body, even when part is held or cut off, so the client sees
  // a short body.
  head += "Content-Length: " + QByteArray::number(prepared.body.size()) + "\r\n";
  head += "Connection: close\r\n\r\n";

  // Body 100 with firstPart 40 sends 40 and holds 60; a firstPart of 500 is clamped to 100; -1
  // sends the whole body.
  const qsizetype firstPart = prepared.firstPart < 0 ? prepared.body.size() : std::min(prepared.firstPart, prepared.body.size());
  socket->write(head + prepared.body.left(firstPart));
  bodyBytesSent_ += firstPart;
  if (prepared.cutAfterFirstPart) {
    closing_.insert(socket);
    // Flushed so that the first part leaves before abort drops the connection without a graceful
    // close.
    socket->flush();
    socket->abort();
    return;
  }
  if (firstPart < prepared.body.size()) {
    held_.append({socket, prepared.body.mid(firstPart)});
    return;
  }
  closing_.insert(socket);
  socket->disconnectFromHost();
}

}  // namespace testsupport
