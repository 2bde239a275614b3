/*
 * Builds the configurator's window, lays its controls out in twips and moves film settings between
 * those controls and the settings file. The constructor creates the controls, fits the font,
 * connects the buttons and only then runs the load step. ControlsState and ShowInControls convert
 * between the controls and a FilmSettings value. loadedPath_ links the two, so a path the user has
 * not touched is written back in the bytes the file held. "Write file" stores the controls' state
 * and shows a message when that fails. Both Close and the title bar's close button end the
 * program.
 */
#include "config/Form1.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "common/FilmSettingsFile.h"
#include "common/Paths.h"
#include "config/CaptionFit.h"
#include "config/ColorDialog.h"
#include "config/ColorSwatch.h"
#include "config/PathText.h"
#include "pictures/ConfiguratorIcon.h"
#include "platform/Desktop.h"
#include "platform/WindowTwips.h"

namespace config {
namespace {

const QString kTitle = QStringLiteral("Plyvanto Configurator");

// The layout is drawn in twips (platform/WindowTwips.h).
using platform::TwipsRect;

template <typename Control>
Control* Place(QWidget* parent, const char* name, const QRect& place) {
  // The parent owns the control through Qt's object tree, so the raw pointers Form1 keeps are
  // never deleted by hand.
  auto* control = new Control(parent);
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(place);
  return control;
}

// Pictures, labels and lines lie below the buttons, boxes and lists. Lowering
// them in the order of creation keeps the first of them on top of later ones.
template <typename Control>
Control* PlaceBehind(QWidget* parent, const char* name, const QRect& place) {
  Control* control = Place<Control>(parent, name, place);
  control->lower();
  return control;
}

QLabel* PlaceIconPicture(QWidget* parent, const char* name, const QRect& place) {
  auto* picture = PlaceBehind<QLabel>(parent, name, place);
  picture->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  picture->setPixmap(pictures::ConfiguratorPicture());
  return picture;
}

// A horizontal line from (left, y) to (right, y), in twips.
QFrame* PlaceLine(QWidget* parent, const char* name, int left, int y, int right) {
  // The height of kWindowTwipsPerPixel twips makes the line one pixel tall. Its width is right
  // minus left, so 120 to 4800 gives 4680 twips.
  auto* line = PlaceBehind<QFrame>(parent, name, TwipsRect(left, y, right - left, platform::kWindowTwipsPerPixel));
  line->setFrameStyle(QFrame::HLine | QFrame::Plain);
  line->setLineWidth(1);
  return line;
}

QLabel* PlaceLabel(QWidget* parent, const char* name, const QRect& place, const QString& caption) {
  auto* label = PlaceBehind<QLabel>(parent, name, place);
  label->setText(caption);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

template <typename Button>
Button* PlaceButton(QWidget* parent, const char* name, const QRect& place, const QString& caption) {
  auto* button = Place<Button>(parent, name, place);
  button->setText(caption);
  return button;
}

}  // namespace

std::string DefaultSettingsFile() { return common::JoinPath(common::ProgramFolder(), common::filmsettings::kFileName); }

Form1::Form1(std::string settingsFile, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      settingsFile_(std::move(settingsFile)) {
  setObjectName("Form1");
  setWindowTitle(kTitle);
  setWindowIcon(pictures::ConfiguratorIcon());
  // The fixed size keeps the twip layout from being stretched, since every control's place is
  // absolute.
  setFixedSize(TwipsRect(0, 0, 5085, 4125).size());
  // The window is centred on the primary screen's free area. Without a primary screen it stays
  // where Qt puts it.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());

  CreateControls();
  FitFontToCaptions(*this);
  connect(Check1, &QCheckBox::clicked, this, &Form1::Check1_Click);
  connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
  // The load step runs after the buttons are connected. Its setChecked calls emit no clicked
  // signal, so Check1_Click does not fire while the file is shown.
  Form_Load();
}

void Form1::CreateControls() {
  Image1 = PlaceIconPicture(this, "Image1", TwipsRect(240, 120, 540, 540));
  Label1 = PlaceLabel(this, "Label1", TwipsRect(840, 120, 3855, 255), "Path to Flash Film:");
  Text1 = Place<QLineEdit>(this, "Text1", TwipsRect(840, 360, 2295, 285));
  // This text is the same as the FilmSettings default path and the text that Check1_Click clears.
  Text1->setText("C:\\");
  Check1 = PlaceButton<QCheckBox>(this, "Check1", TwipsRect(3240, 360, 1455, 255), "File in directory");
  Line1 = PlaceLine(this, "Line1", 120, 840, 4800);

  Image2 = PlaceIconPicture(this, "Image2", TwipsRect(240, 960, 540, 540));
  Label2 = PlaceLabel(this, "Label2", TwipsRect(840, 960, 3855, 255), "Window settings:");
  Option1 = PlaceButton<QRadioButton>(this, "Option1", TwipsRect(840, 1200, 1215, 255), "Normal size");
  // These initial states are what ControlsState hands to ReadFilmSettings, so a setting the file
  // lacks keeps the value shown here.
  Option1->setChecked(true);
  Option2 = PlaceButton<QRadioButton>(this, "Option2", TwipsRect(2160, 1200, 1095, 255), "Fullscreen");
  Line2 = PlaceLine(this, "Line2", 120, 1680, 4800);

  Image3 = PlaceIconPicture(this, "Image3", TwipsRect(240, 1800, 540, 540));
  Check2 = PlaceButton<QCheckBox>(this, "Check2", TwipsRect(960, 1800, 1455, 255), "Play on startup");
  Check2->setChecked(true);
  Check4 = PlaceButton<QCheckBox>(this, "Check4", TwipsRect(2520, 1800, 1695, 255), "Show Flash Menu");
  Check4->setChecked(true);
  Check3 = PlaceButton<QCheckBox>(this, "Check3", TwipsRect(960, 2040, 1455, 255), "Activate repeat");
  Check5 = PlaceButton<QCheckBox>(this, "Check5", TwipsRect(2520, 2040, 1095, 255), "Set quality:");
  Quality = Place<QComboBox>(this, "Quality", TwipsRect(3600, 2040, 1095, 315));
  // A list that cannot be edited keeps currentText to one of the added quality names.
  Quality->setEditable(false);
  Line3 = PlaceLine(this, "Line3", 120, 2520, 4800);

  Command3 = PlaceButton<QPushButton>(this, "Command3", TwipsRect(240, 2760, 1335, 375), "Select color");
  Picture1 = Place<ColorSwatch>(this, "Picture1", TwipsRect(1680, 2760, 615, 375));
  ColorSelect = new ColorDialog(this);
  ColorSelect->setObjectName("ColorSelect");
  Line4 = PlaceLine(this, "Line4", 120, 3360, 4800);

  Command1 = PlaceButton<QPushButton>(this, "Command1", TwipsRect(240, 3600, 1335, 375), "Write file");
  Command2 = PlaceButton<QPushButton>(this, "Command2", TwipsRect(3360, 3600, 1335, 375), "Close");
}

void Form1::Form_Load() {
  // The names are added before the file is read, so ShowInControls can select the file's quality.
  // Index 0 is the choice when the file names none.
  for (const char* name : common::filmsettings::kQualityNames) Quality->addItem(QString::fromUtf8(name));
  Quality->setCurrentIndex(0);

  // Every setting that "Write file" stores is read back, so writing again
  // after changing one of them keeps the others as they were.
  const FilmSettings read = ReadFilmSettings(settingsFile_, ControlsState());
  // With loadedPath_ still empty during the read, ControlsState takes the box's text. Here "C:\"
  // becomes the current path.
  loadedPath_ = read.path;
  ShowInControls(read);
}

FilmSettings Form1::ControlsState() const {
  FilmSettings state;
  const QString shownPath = Text1->text();
  // Suppose the file holds the single byte 0xE9. That byte is not valid UTF-8, so the box shows
  // "é". While the box still shows exactly that, the original byte goes back to the file instead
  // of the two UTF-8 bytes that toStdString would give.
  state.path = shownPath == PathForDisplay(loadedPath_) ? loadedPath_ : shownPath.toStdString();
  state.directory = Check1->isChecked();
  state.playStartUp = Check2->isChecked();
  state.repeat = Check3->isChecked();
  state.menu = Check4->isChecked();
  state.setQuality = Check5->isChecked();
  state.quality = Quality->currentText().toStdString();
  // Option1 and Option2 share a parent and exclude each other, so Option2 alone says whether the
  // film runs fullscreen.
  state.fullscreen = Option2->isChecked();
  state.color = Picture1->color();
  return state;
}

void Form1::ShowInControls(const FilmSettings& settings) {
  Text1->setText(PathForDisplay(settings.path));
  Check1->setChecked(settings.directory);
  Check2->setChecked(settings.playStartUp);
  Check3->setChecked(settings.repeat);
  Check4->setChecked(settings.menu);
  Check5->setChecked(settings.setQuality);
  Quality->setCurrentText(QString::fromStdString(settings.quality));
  (settings.fullscreen ? Option2 : Option1)->setChecked(true);
  Picture1->setColor(settings.color);
}

void Form1::Check1_Click() {
  // A path inside the runtime's folder is a bare file name: the drive root that
  // the box starts with is cleared so that the user can type it at once.
  if (Check1->isChecked() && Text1->text() == "C:\\") {
    Text1->clear();
    Text1->setFocus();
  }
}

void Form1::Command1_Click() {
  // Success is silent. Only a failed write shows the message, which names the file.
  if (WriteFilmSettings(settingsFile_, ControlsState())) return;
  platform::desktop().ShowMessage(
      "The settings could not be written to " + QString::fromStdString(settingsFile_) +
          ".\nCheck that the folder may be written to and that the disk has room.",
      platform::MessageIcon::Exclamation, kTitle);
}

void Form1::Command2_Click() { platform::desktop().EndProgram(); }

void Form1::Command3_Click() {
  // A cancelled dialog leaves the swatch as it was.
  if (const std::optional<std::uint32_t> chosen = ColorSelect->ShowColor(Picture1->color())) Picture1->setColor(*chosen);
}

void Form1::closeEvent(QCloseEvent* event) {
  // The base handler runs first. After that, closing the window ends the whole program, just as
  // Close does.
  QWidget::closeEvent(event);
  platform::desktop().EndProgram();
}

}  // namespace config
