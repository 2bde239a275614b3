#pragma once
// The about box: the logo film, the program's name and version, a rights notice
// and a link to the maker's web site. Every way out of it (OK, the link, the
// close box) enables the player window again and plays the player's film.
#include <QWidget>
#include <string>

namespace flash {
class FlashControl;
}

namespace player {

class Rights : public QWidget {
  Q_OBJECT

 public:
  // `playerWindow` and `player` are the main window and its film control.
  Rights(std::string programFolder, QWidget& playerWindow, flash::FlashControl& player);

  // The load step: logo.swf of the program folder goes into the logo control.
  void Form_Load();

  flash::FlashControl* Logo() const { return Logo_; }

  void Command1_Click();  // OK
  void Label4_Click();    // the maker's web site

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::string programFolder_;
  QWidget& playerWindow_;
  flash::FlashControl& player_;
  flash::FlashControl* Logo_ = nullptr;
};

// The maker's web site as the about box shows and opens it.
QString MakerWebSite();

}  // namespace player
