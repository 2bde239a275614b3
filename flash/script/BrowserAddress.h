#pragma once
// Which addresses a film may open in the web browser.
#include <string>

namespace script {

// True only for an http or https address (any case) with something after
// the scheme and no blank or control character in it. javascript:, file:,
// relative addresses and FSCommand calls are all false.
bool OpensInBrowser(const std::string& address);

}  // namespace script
