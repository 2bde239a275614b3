#pragma once
// The promotion banner: a borderless strip near the top of the screen, filled by
// a page view. The page is chosen once, when the window loads (see
// BannerPage.h); hiding and showing it later never loads the page again. It
// never takes the keyboard focus and never appears in the task bar.
#include <QWidget>
#include <string>

namespace player {

class PageView;

class frmPromotion : public QWidget {
  Q_OBJECT

 public:
  explicit frmPromotion(std::string programFolder);

  // The load step: chooses the page and navigates to it.
  void Form_Load();

  PageView* WebBrowser() const { return WebBrowser_; }

 private:
  std::string programFolder_;
  PageView* WebBrowser_ = nullptr;
};

}  // namespace player
