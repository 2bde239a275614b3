#pragma once
// Which page the promotion banner shows, chosen once when it loads.
#include <QString>
#include <string>

namespace player {

enum class BannerPage {
  None,    // the connection query failed: the banner stays empty
  Web,     // the maker's banner page ("/banner.htm" on the maker's server)
  Local,   // banner.htm of the program folder (banner.gif must lie beside it)
  Inline,  // "about:<h3>Plyvanto</h3>"
};

// The choice from its four inputs: the status of the dial-up query (0 is
// success), the number of active dial-up connections, and whether banner.gif and
// banner.htm are in the program folder. Any number of connections above zero
// picks the web page.
BannerPage ChooseBannerPage(int queryStatus, int connectionCount, bool gifPresent, bool htmPresent);

// The address to show for `page` (empty for None).
QString BannerAddress(BannerPage page, const std::string& programFolder);

// The inputs as found on this system, and the page they choose.
BannerPage ChooseBannerPageFor(const std::string& programFolder);

inline const QString kInlineBannerPage = QStringLiteral("about:<h3>Plyvanto</h3>");
inline const QString kWebBannerPage = QStringLiteral(PLYVANTO_MAKER_SERVER "/banner.htm");

}  // namespace player
