#pragma once
// The setup dialog: three pages chosen by tab labels ("Options", "Layout",
// "Flash") whose choices the OK button stores as option markers and applies to
// the open windows at once. Cancel and the close box only hide it; the controls
// keep what the user chose, so the next OK writes exactly what is shown.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

#include "player/setup/SetupOptions.h"

class QCheckBox;
class QRadioButton;

namespace player {

class frmSetup : public QWidget {
  Q_OBJECT

 public:
  // What the dialog changes in other windows, through their own methods.
  struct Links {
    std::string programFolder;
    std::function<int()> flashVersion;                // the film control's FlashVersion
    std::function<void(bool shown)> setExtrasMenuShown; // the main window's "&Extras"
    std::function<void(bool active)> setAddressBarActive;
    std::function<void(bool visible)> setSkinsVisible;  // frmInfo's and Panel's skin pictures
    std::function<void()> showSkinSelection;            // frmSkin
  };

  explicit frmSetup(Links links, QWidget* owner = nullptr);

  // The load step: Label8 gets the Flash version.
  void Form_Load();

  // "Setup Plyvanto": shows the dialog (centred over its owner the first time).
  void ShowSetup();

  // The start-up sets the controls from the markers it finds.
  void SelectExtrasDisabled();
  void CheckAddressBarDisabled();
  void CheckStartMaximized();
  void SelectSkinUse(bool noSkin);

  // The choices the controls show now.
  SetupChoices Choices() const;

  // Event handlers.
  void Command1_Click();  // OK
  void Command2_Click();  // Cancel
  void Command3_Click();  // Update (the vendor's Flash page)
  void Command4_Click();  // "..." (skin selection)
  void Image6_Click();    // "More information hide ad"
  void ShowPage(const QString& pageName);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateFrame();
  void CreateOptionsPage(QWidget* page);
  void CreateLayoutPage(QWidget* page);
  void CreateFlashPage(QWidget* page);
  QWidget* CreatePage(const char* name, const QString& title, const char* titleName);
  void ApplyToWindows(const SetupChoices& choices, const std::vector<MarkerFailure>& failures);

  Links links_;
  QPointer<QWidget> owner_;  // the window the dialog is first centred over
  bool placed_ = false;
  QWidget* Picture1_ = nullptr;
  QRadioButton* Option1_ = nullptr;
  QRadioButton* Option2_ = nullptr;
  QRadioButton* Option5_ = nullptr;
  QRadioButton* Option6_ = nullptr;
  QCheckBox* Check1_ = nullptr;
  QCheckBox* Check2_ = nullptr;
};

}  // namespace player
