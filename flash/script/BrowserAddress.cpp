#include "flash/script/BrowserAddress.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace script {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // Bytes are lowered through unsigned char, so high bytes never reach tolower as
           // negative values.
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

bool OpensInBrowser(const std::string& address) {
  // A blank would split the command line that opens the browser.
  const bool clean = std::none_of(address.begin(), address.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    // 0x20 is the space; 0x7F is DEL.
    return byte <= 0x20 || byte == 0x7F;
  });
  if (!clean) return false;
  for (std::string_view scheme : {"http://", "https://"}) {
    if (StartsWithNoCase(address, scheme)) return address.size() > scheme.size();
  }
  return false;
}

}  // namespace script
