#pragma once
// The prompt that the player starts when its Flash engine is too old: it asks
// the user to get a newer Flash Player and offers the vendor's home page.
#include <QWidget>

class QLabel;
class QPushButton;

namespace needplayer {

class PictureButton;

class frmNeedPlayer : public QWidget {
  Q_OBJECT

 public:
  explicit frmNeedPlayer(QWidget* parent = nullptr);

 protected:
  // Every way of closing the window ends the program; the close is never refused.
  void closeEvent(QCloseEvent* event) override;

 private:
  void Image1_Click();
  void Command1_Click();

  QLabel* Label1 = nullptr;
  PictureButton* Image1 = nullptr;
  QPushButton* Command1 = nullptr;
};

}  // namespace needplayer
