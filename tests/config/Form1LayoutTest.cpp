// The configurator window's look: title, size and every control in its place.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include "config/Form1.h"
#include "platform/RecordingDesktop.h"
#include "tests/support/TempFolder.h"

namespace {

// One control's object name, its expected geometry in window coordinates, and the text it must
// show.
struct ControlCase {
  const char* name;
  QRect place;  // in pixels: the drawn twips divided by 15
  const char* caption;
};

// Rows run down the window in bands split by the 1-pixel lines Line1 to Line4; each row becomes a
// test named after its control, and the caption column holds what CaptionOf returns, such as the
// combo box's current entry.
const ControlCase kControls[] = {
    // name        left top  width height       caption
    {"Image1",   {16,  8,   36,  36},  ""},
    {"Label1",   {56,  8,   257, 17},  "Path to Flash Film:"},
    {"Text1",    {56,  24,  153, 19},  "C:\\"},
    {"Check1",   {216, 24,  97,  17},  "File in directory"},
    {"Line1",    {8,   56,  312, 1},   ""},
    {"Image2",   {16,  64,  36,  36},  ""},
    {"Label2",   {56,  64,  257, 17},  "Window settings:"},
    {"Option1",  {56,  80,  81,  17},  "Normal size"},
    {"Option2",  {144, 80,  73,  17},  "Fullscreen"},
    {"Line2",    {8,   112, 312, 1},   ""},
    {"Image3",   {16,  120, 36,  36},  ""},
    {"Check2",   {64,  120, 97,  17},  "Play on startup"},
    {"Check4",   {168, 120, 113, 17},  "Show Flash Menu"},
    {"Check3",   {64,  136, 97,  17},  "Activate repeat"},
    {"Check5",   {168, 136, 73,  17},  "Set quality:"},
    {"Quality",  {240, 136, 73,  21},  "Good"},
    {"Line3",    {8,   168, 312, 1},   ""},
    {"Command3", {16,  184, 89,  25},  "Select color"},
    {"Picture1", {112, 184, 41,  25},  ""},
    {"Line4",    {8,   224, 312, 1},   ""},
    {"Command1", {16,  240, 89,  25},  "Write file"},
    {"Command2", {224, 240, 89,  25},  "Close"},
};

// Text a control shows, chosen by its kind: button text, label text, line edit contents or the
// combo box's current item; any other widget yields an empty string, so rows with an empty caption
// accept either.
QString CaptionOf(const QWidget* control) {
  if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
  if (auto* list = qobject_cast<const QComboBox*>(control)) return list->currentText();
  return {};
}

// Each test gets a recording desktop and a temporary folder, and the window is pointed at a
// settings file there that does not exist yet.
class Form1Layout : public ::testing::TestWithParam<ControlCase> {
 protected:
  platform::ScopedRecordingDesktop desktop;
  testsupport::TempFolder folder;
};

TEST_P(Form1Layout, PlacesTheControlWithItsCaption) {
  config::Form1 window(folder.file("settings.inf"));
  const ControlCase& expected = GetParam();
  const auto* control = window.findChild<QWidget*>(expected.name);
  ASSERT_NE(control, nullptr);
  // Each control must be a direct child of the window, since its geometry is compared in the
  // window's coordinates.
  EXPECT_EQ(control->parentWidget(), &window);
  EXPECT_EQ(control->geometry(), expected.place);
  EXPECT_EQ(CaptionOf(control), QString::fromUtf8(expected.caption));
}

INSTANTIATE_TEST_SUITE_P(Controls, Form1Layout, ::testing::ValuesIn(kControls),
                         [](const auto& test) { return std::string(test.param.name); });

class Form1Window : public ::testing::Test {
 protected:
  platform::ScopedRecordingDesktop desktop;
  testsupport::TempFolder folder;
};

TEST_F(Form1Window, IsAFixedDialogWithOnlyACloseBox) {
  config::Form1 window(folder.file("settings.inf"));
  EXPECT_EQ(window.objectName(), "Form1");
  EXPECT_EQ(window.windowTitle(), "Plyvanto Configurator");
  EXPECT_EQ(window.size(), QSize(339, 275));
  // Equal minimum and maximum sizes keep the window from being resized.
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  const Qt::WindowFlags flags = window.windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_FALSE(window.windowIcon().isNull());
}

TEST_F(Form1Window, EveryCaptionFitsTheWidthDrawnForIt) {
  config::Form1 window(folder.file("settings.inf"));
  // The font size is bounded because the widths checked next are fixed in pixels.
  EXPECT_GE(window.font().pixelSize(), 9);
  EXPECT_LE(window.font().pixelSize(), 11);
  const QStyle* style = window.style();
  for (const QCheckBox* box : window.findChildren<QCheckBox*>()) {
    // Width needed is the indicator, plus the gap before the label, plus the caption's advance in
    // the box's own font; it must not pass the drawn width, e.g. 73 pixels for Check5's "Set
    // quality:".
    const int needed = style->pixelMetric(QStyle::PM_IndicatorWidth) +
                       style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) +
                       box->fontMetrics().horizontalAdvance(box->text());
    EXPECT_LE(needed, box->width()) << box->objectName().toStdString();
  }
  for (const QRadioButton* option : window.findChildren<QRadioButton*>()) {
    const int needed = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                       style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing) +
                       option->fontMetrics().horizontalAdvance(option->text());
    EXPECT_LE(needed, option->width()) << option->objectName().toStdString();
  }
  // Only the two caption labels are measured; the picture labels carry no text.
  for (const QLabel* label : {window.findChild<QLabel*>("Label1"), window.findChild<QLabel*>("Label2")})
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
}

TEST_F(Form1Window, PicturesShowTheProgramIconInASunkenBorder) {
  config::Form1 window(folder.file("settings.inf"));
  for (const char* name : {"Image1", "Image2", "Image3"}) {
    const auto* picture = window.findChild<QLabel*>(name);
    ASSERT_NE(picture, nullptr) << name;
    EXPECT_EQ(picture->pixmap().size(), QSize(32, 32)) << name;
    EXPECT_EQ(picture->frameShape(), QFrame::WinPanel) << name;
  }
}

TEST_F(Form1Window, ButtonsAndBoxesLieAboveTheLabelsTheyOverlap) {
  config::Form1 window(folder.file("settings.inf"));
  // children() lists the child widgets in stacking order, so a larger index is drawn later, on
  // top.
  const QObjectList& stack = window.children();  // bottom first
  const auto depth = [&](const char* name) { return stack.indexOf(window.findChild<QWidget*>(name)); };
  // Label1 reaches into the row of the path box and the check box below it.
  EXPECT_GT(depth("Text1"), depth("Label1"));
  EXPECT_GT(depth("Check1"), depth("Label1"));
  EXPECT_GT(depth("Command1"), depth("Line4"));
}

TEST_F(Form1Window, TheQualityListOffersThreeNamesAndNoFreeText) {
  config::Form1 window(folder.file("settings.inf"));
  const auto* quality = window.findChild<QComboBox*>("Quality");
  ASSERT_NE(quality, nullptr);
  QStringList entries;
  for (int i = 0; i < quality->count(); ++i) entries << quality->itemText(i);
  EXPECT_EQ(entries, QStringList({"Good", "Middle", "Bad"}));
  // A non-editable list lets the user pick only these three entries.
  EXPECT_FALSE(quality->isEditable());
}

TEST_F(Form1Window, TheColourDialogIsPartOfTheWindow) {
  config::Form1 window(folder.file("settings.inf"));
  EXPECT_NE(window.findChild<QObject*>("ColorSelect"), nullptr);
}

TEST_F(Form1Window, ReadsAndWritesSettingsBesideTheProgramByDefault) {
  config::Form1 window;
  // With no file given, the window uses settings.inf in the running program's folder; the
  // comparison is of the full path text.
  const QString expected = QDir(QCoreApplication::applicationDirPath()).filePath("settings.inf");
  EXPECT_EQ(QString::fromStdString(window.settingsFile()), expected);
}

}  // namespace
