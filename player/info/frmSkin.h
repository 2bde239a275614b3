#pragma once
// The skin selection: two lists of the pictures in the program folder's "skins"
// folder, one for the information window and one for the control panel, each
// with a preview. OK copies the two chosen pictures into the options folder as
// skin1.bmf and skin2.bmf and puts them into the two windows at once.
#include <QWidget>
#include <functional>
#include <string>

class QLabel;
class QListWidget;

namespace player {

class frmSkin : public QWidget {
  Q_OBJECT

 public:
  struct Links {
    std::string programFolder;
    std::function<bool(const std::string& path)> loadInfoSkin;   // frmInfo's skin picture
    std::function<bool(const std::string& path)> loadPanelSkin;  // Panel's skin picture
  };

  explicit frmSkin(Links links);

  // The load step: both lists show the pictures of the skins folder, none selected.
  void Form_Load();

  // Shows the window (centred on the screen the first time).
  void ShowSkinSelection();

  void Command1_Click();  // OK
  void Command2_Click();  // Cancel

  // The folder the lists show, with a trailing separator.
  QString SkinFolder() const { return skinFolder_; }

 private:
  void ShowPreview(QListWidget* list, QLabel* preview);
  QString ChosenFile(const QListWidget* list) const;
  void SetStatus(const QString& text);

  Links links_;
  bool placed_ = false;
  QString skinFolder_;
  QListWidget* File1_ = nullptr;
  QListWidget* File2_ = nullptr;
  QLabel* Image1_ = nullptr;
  QLabel* Image2_ = nullptr;
  QLabel* status_ = nullptr;
};

// The names in `folder` that the skin lists offer: regular, not hidden files
// whose names end in ".bmp", ".gif" or ".png" in any letter case, sorted.
QStringList SkinPictureNames(const QString& folder);

}  // namespace player
