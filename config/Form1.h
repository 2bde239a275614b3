#pragma once
// The configurator's window: the user sets the film and the look of a film
// runtime and writes them to settings.inf.
#include <QWidget>
#include <string>

#include "config/FilmSettings.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace config {

class ColorDialog;
class ColorSwatch;

// settings.inf in the folder of the running program.
std::string DefaultSettingsFile();

class Form1 : public QWidget {
  Q_OBJECT

 public:
  // Creating the window runs its load step, which reads `settingsFile`.
  explicit Form1(std::string settingsFile = DefaultSettingsFile(), QWidget* parent = nullptr);

  const std::string& settingsFile() const { return settingsFile_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateControls();
  void Form_Load();
  void Check1_Click();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();

  FilmSettings ControlsState() const;
  void ShowInControls(const FilmSettings& settings);

  std::string settingsFile_;
  // The Path value as the file held it. While the path box still shows it, it
  // is written back byte for byte, so a path in a Windows code page survives.
  std::string loadedPath_;

  QLabel* Image1 = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* Text1 = nullptr;
  QCheckBox* Check1 = nullptr;
  QFrame* Line1 = nullptr;
  QLabel* Image2 = nullptr;
  QLabel* Label2 = nullptr;
  QRadioButton* Option1 = nullptr;
  QRadioButton* Option2 = nullptr;
  QFrame* Line2 = nullptr;
  QLabel* Image3 = nullptr;
  QCheckBox* Check2 = nullptr;
  QCheckBox* Check4 = nullptr;
  QCheckBox* Check3 = nullptr;
  QCheckBox* Check5 = nullptr;
  QComboBox* Quality = nullptr;
  QFrame* Line3 = nullptr;
  QPushButton* Command3 = nullptr;
  ColorSwatch* Picture1 = nullptr;
  ColorDialog* ColorSelect = nullptr;
  QFrame* Line4 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
};

}  // namespace config
