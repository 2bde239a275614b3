// The banner's page choice from its four inputs, and the address of each page.
#include <gtest/gtest.h>

#include "platform/RecordingDesktop.h"
#include "player/online/BannerPage.h"
#include "tests/support/TempFolder.h"

namespace {

using player::BannerPage;

// One row of the choice table: the row's name, the desktop's query status and connection count,
// whether the local picture and page files exist, and the page expected.
struct ChoiceCase {
  const char* name;
  int status;
  int connections;
  bool gif;
  bool htm;
  BannerPage page;
};

class BannerChoiceTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(BannerChoiceTest, PicksThePageOfItsInputs) {
  const ChoiceCase& c = GetParam();
  EXPECT_EQ(player::ChooseBannerPage(c.status, c.connections, c.gif, c.htm), c.page);
}

// The rows fix the order of the choice. A nonzero status gives None even with a connection.
// Otherwise one connection or more gives Web whatever files exist. With no connection, only both
// files together give Local, and every other mix gives Inline.
const ChoiceCase kChoices[] = {
    {"QueryFailed", 603, 0, true, true, BannerPage::None},
    {"QueryFailedWithCount", 1, 1, true, true, BannerPage::None},
    {"OneConnection", 0, 1, false, false, BannerPage::Web},
    {"OneConnectionLocalFilesToo", 0, 1, true, true, BannerPage::Web},
    // Two connections reach the web as one does (no record too small to hold them).
    {"TwoConnections", 0, 2, true, true, BannerPage::Web},
    {"NoConnectionBothFiles", 0, 0, true, true, BannerPage::Local},
    {"NoConnectionPageOnly", 0, 0, false, true, BannerPage::Inline},
    {"NoConnectionPictureOnly", 0, 0, true, false, BannerPage::Inline},
    {"NoConnectionNoFiles", 0, 0, false, false, BannerPage::Inline},
};

// The lambda names each instance after its row, so a failure reports the row's name rather than
// its index; the names must therefore stay unique and made only of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, BannerChoiceTest, testing::ValuesIn(kChoices),
                         [](const testing::TestParamInfo<ChoiceCase>& param) { return std::string(param.param.name); });

TEST(BannerAddress, EachPageHasItsAddress) {
  EXPECT_EQ(player::BannerAddress(BannerPage::None, "/p"), "");
  EXPECT_EQ(player::BannerAddress(BannerPage::Web, "/p"), PLYVANTO_MAKER_SERVER "/banner.htm");
  // The Local address is the folder, a slash and banner.htm, with the blank in the folder kept as
  // it is and no quoting.
  EXPECT_EQ(player::BannerAddress(BannerPage::Local, "/p q"), "/p q/banner.htm");
  EXPECT_EQ(player::BannerAddress(BannerPage::Inline, "/p"), "about:<h3>Plyvanto</h3>");
}

// The steps build on one another: each file written or count changed moves the choice one step, so
// reordering them changes what each expectation checks.
TEST(BannerChoiceOnThisSystem, ReadsTheDesktopsConnectionsAndTheProgramFolder) {
  platform::ScopedRecordingDesktop desktop;
  testsupport::TempFolder folder;
  folder.write("BANNER.HTM", "<p>local</p>");  // names match without regard to case
  EXPECT_EQ(player::ChooseBannerPageFor(folder.path()), BannerPage::Inline);
  folder.write("banner.gif", "GIF89a");
  EXPECT_EQ(player::ChooseBannerPageFor(folder.path()), BannerPage::Local);
  // A single connection now outranks the two local files that gave Local just before.
  desktop->dialUpConnections = 1;
  EXPECT_EQ(player::ChooseBannerPageFor(folder.path()), BannerPage::Web);
  desktop->dialUpConnections = -1;  // the query failed
  EXPECT_EQ(player::ChooseBannerPageFor(folder.path()), BannerPage::None);
}

}  // namespace
