/*
 * Shows the path bytes as UTF-8 when all of them decode; otherwise every byte is shown as its
 * Latin-1 character.
 */
#include "config/PathText.h"

#include <QByteArray>
#include <QStringDecoder>

namespace config {

QString PathForDisplay(const std::string& bytes) {
  const QByteArray raw = QByteArray::fromStdString(bytes);
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString decoded = utf8.decode(raw);
  return utf8.hasError() ? QString::fromLatin1(raw) : decoded;
}

}  // namespace config
