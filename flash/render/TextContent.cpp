/*
 * Turns the bytes a film stores for an edit text into the characters it first shows. InitialText
 * runs three steps in order: bytes are decoded as UTF-8, or as Latin-1 when that fails; HTML text
 * then loses its tags and five entities; a password field is masked last.
 */
#include "flash/render/TextContent.h"

#include <QStringDecoder>
#include <array>
#include <utility>

namespace flash::render {

QString DecodeFilmText(const std::string& bytes) {
  // Stateless: a sequence cut short at the end counts as an error too.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
  // One invalid sequence anywhere makes the whole string be reread as Latin-1, one character per
  // byte.
  if (!utf8.hasError()) return text;
  return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

QString PlainFromHtml(const QString& html) {
  static const std::array<std::pair<QLatin1StringView, QChar>, 5> kEntities{{
      {QLatin1StringView("&lt;"), u'<'},
      {QLatin1StringView("&gt;"), u'>'},
      {QLatin1StringView("&amp;"), u'&'},
      {QLatin1StringView("&quot;"), u'"'},
      {QLatin1StringView("&apos;"), u'\''},
  }};
  QString plain;
  plain.reserve(html.size());
  for (qsizetype i = 0; i < html.size(); ++i) {
    const QChar c = html[i];
    if (c == u'<') {
      const qsizetype close = html.indexOf(u'>', i);
      if (close < 0) break;  // an unfinished tag hides the rest
      const QString tag = html.mid(i + 1, close - i - 1).trimmed().toLower();
      // Only these spellings of br and a closing p break the line; every other tag vanishes
      // without a trace.
      if (tag == u"br" || tag == u"br/" || tag == u"br /" || tag == u"/p") plain += u'\n';
      i = close;
      continue;
    }
    if (c == u'&') {
      bool decoded = false;
      for (const auto& [name, character] : kEntities) {
        // An unknown entity or a lone '&' matches none and is copied as it stands.
        if (QStringView(html).mid(i).startsWith(name)) {
          plain += character;
          // Minus one because the loop's ++i steps past the last character: for "&lt;" i moves 3
          // here, then 1 more.
          i += name.size() - 1;
          decoded = true;
          break;
        }
      }
      if (decoded) continue;
    }
    plain += c;
  }
  // A last paragraph's end adds no empty line.
  if (plain.endsWith(u'\n')) plain.chop(1);
  return plain;
}

QString InitialText(const swf::EditTextDefinition& field) {
  QString text = DecodeFilmText(field.initialText);
  if (field.html) text = PlainFromHtml(text);
  // Masking after the tags are stripped gives one asterisk for each shown character, not for each
  // tag byte.
  if (field.password) text.fill(u'*');
  return text;
}

}  // namespace flash::render
