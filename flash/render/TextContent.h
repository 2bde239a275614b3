#pragma once
// The characters an edit text shows at first, from the bytes the film stores.
#include <QString>
#include <string>

#include "flash/swf/FontDefinitions.h"

namespace flash::render {

// Films from version 6 on store UTF-8; older ones a single-byte code page,
// read here as Latin-1 whenever the bytes are not valid UTF-8.
QString DecodeFilmText(const std::string& bytes);

// HTML text shown plainly: tags dropped (a paragraph's end or <br> breaks the
// line) and the five common entities decoded.
QString PlainFromHtml(const QString& html);

// The field's initial text as it is shown: decoded, made plain when it is
// HTML, masked when it is a password.
QString InitialText(const swf::EditTextDefinition& field);

}  // namespace flash::render
