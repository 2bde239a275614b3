/*
 * Chooses and addresses the promotion banner's page. ChooseBannerPageFor gathers the dial-up
 * connection count and whether banner.gif and banner.htm lie in the program folder.
 * ChooseBannerPage picks from these inputs, and BannerAddress turns the pick into the address the
 * banner shows.
 */
#include "player/online/BannerPage.h"

#include "common/FileExist.h"
#include "common/Paths.h"
#include "platform/Desktop.h"

namespace player {

BannerPage ChooseBannerPage(int queryStatus, int connectionCount, bool gifPresent, bool htmPresent) {
  // The order decides: a failed query beats everything, and any connection beats the local files.
  // For example, status 0 with no connections and only banner.htm present gives Inline.
  if (queryStatus != 0) return BannerPage::None;
  if (connectionCount > 0) return BannerPage::Web;
  return gifPresent && htmPresent ? BannerPage::Local : BannerPage::Inline;
}

QString BannerAddress(BannerPage page, const std::string& programFolder) {
  switch (page) {
    case BannerPage::None:
      return {};
    case BannerPage::Web:
      return kWebBannerPage;
    case BannerPage::Local:
      return QString::fromStdString(common::JoinPath(programFolder, "banner.htm"));
    case BannerPage::Inline:
      return kInlineBannerPage;
  }
  return {};
}

BannerPage ChooseBannerPageFor(const std::string& programFolder) {
  // The desktop reports a failed query as a negative count.
  const int connections = platform::desktop().DialUpConnectionCount();
  // A negative count, e.g. -1, becomes status 1, which ChooseBannerPage turns into None.
  const int status = connections < 0 ? 1 : 0;
  const auto present = [&programFolder](const char* name) {
    return FileExist(common::Trim(common::JoinPath(programFolder, name))) == kTrue;
  };
  return ChooseBannerPage(status, connections, present("banner.gif"), present("banner.htm"));
}

}  // namespace player
