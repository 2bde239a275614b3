#pragma once
// Path text from settings.inf as the path box shows it. Files made on this
// system hold UTF-8; files made on Windows hold the ANSI code page, whose bytes
// are shown as Latin-1 when they are no valid UTF-8.
#include <QString>
#include <string>

namespace config {

QString PathForDisplay(const std::string& bytes);

}  // namespace config
