/*
 * The setup dialog has three pages, switched by clickable tab labels. OK writes the choices as
 * markers and applies the stored ones to the open windows; Cancel and the close box only hide the
 * dialog. The constructor builds every control. Start-up hooks then set the controls from the
 * markers, through the Select and Check methods, before the user sees the dialog. The dialog
 * reaches the rest of the player only through its Links callbacks; each may be empty and is
 * checked before it is called.
 */
#include "player/setup/frmSetup.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "platform/Desktop.h"
#include "pictures/PlayerIcon.h"
#include "player/info/ClickableLabel.h"
#include "player/info/FitText.h"
#include "platform/WindowTwips.h"
#include "player/setup/SetupControls.h"

namespace player {
namespace {

using setup::CaptionFont;
using info::ClickableLabel;

const QString kMakerNoAdPage = QStringLiteral(PLYVANTO_MAKER_SERVER "/pv_noad.htm");
const QString kVendorFlashPage = QStringLiteral(PLYVANTO_FLASH_VENDOR_SITE "/software/flash/fl4about");

// The same grey is where the title bar gradient ends, so the bar fades into the page.
const QColor kPageGrey(224, 224, 224);

void Fill(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, color);
  widget->setPalette(palette);
  // Without auto-fill, the palette's Window colour is not painted behind the widget.
  widget->setAutoFillBackground(true);
}

// A panel of the window background colour that groups controls on a page.
QWidget* GroupPanel(QWidget* page, const char* name, const QRect& place) {
  auto* panel = new QFrame(page);
  panel->setObjectName(QLatin1String(name));
  panel->setGeometry(place);
  // The panel is filled with the palette's Button colour, which sets it apart from the fixed grey
  // of the page.
  Fill(panel, panel->palette().color(QPalette::Button));
  return panel;
}

template <class Button>
Button* PlaceButton(QWidget* parent, const char* name, const QString& caption, const QRect& place) {
  auto* button = new Button(caption, parent);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(place);
  // Push buttons keep their captions as given; radio and check box captions are fitted to their
  // box.
  if constexpr (!std::is_same_v<Button, QPushButton>) info::FitButtonText(button);
  return button;
}

// Option and check boxes are as wide as their panel allows.
QRect BoxPlace(const QWidget* panel, int leftTwips, int topTwips) {
  const QRect place = platform::TwipsRect(leftTwips, topTwips, 0, 255);
  // The box runs to 4 pixels short of the panel's right edge: for a panel 200 pixels wide and a
  // left of 8, the width is 188.
  return QRect(place.left(), place.top(), panel->width() - place.left() - 4, place.height());
}

}  // namespace

frmSetup::frmSetup(Links links, QWidget* owner)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      links_(std::move(links)),
      owner_(owner) {
  setObjectName(QStringLiteral("frmSetup"));
  setWindowTitle(QStringLiteral("Setup Plyvanto"));
  setWindowIcon(pictures::PlayerIcon());
  setFixedSize(platform::TwipsRect(0, 0, 6030, 3060).size());

  // CreateFrame must come first: it makes the three page widgets that the page builders then find
  // by name, and findChild would return null before that.
  CreateFrame();
  CreateOptionsPage(findChild<QWidget*>(QStringLiteral("OptionsWE")));
  CreateLayoutPage(findChild<QWidget*>(QStringLiteral("LayoutWE")));
  CreateFlashPage(findChild<QWidget*>(QStringLiteral("FlashWE")));
  // The Options page is the one shown first.
  ShowPage(QStringLiteral("OptionsWE"));

  auto* cancel = PlaceButton<QPushButton>(this, "Command2", QStringLiteral("&Cancel"), platform::TwipsRect(3360, 2520, 1215, 375));
  auto* ok = PlaceButton<QPushButton>(this, "Command1", QStringLiteral("&OK"), platform::TwipsRect(4680, 2520, 1215, 375));
  // Neither is the default button: Enter in the dialog does not press OK.
  cancel->setAutoDefault(false);
  // The clicked signals carry the actions; Enter reaches neither button because of the settings
  // above.
  ok->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, &frmSetup::Command1_Click);
  connect(cancel, &QPushButton::clicked, this, &frmSetup::Command2_Click);
}

void frmSetup::CreateFrame() {
  Picture1_ = new QWidget(this);
  Picture1_->setObjectName(QStringLiteral("Picture1"));
  Picture1_->setGeometry(platform::TwipsRect(120, 120, 5775, 2295));
  Fill(Picture1_, palette().color(QPalette::Window));

  const struct {
    const char* image;
    const char* label;
    const char* page;
    const char* caption;
    int left;
  } tabs[] = {
      {"Image1", "Label3", "OptionsWE", "Options", 0},
      {"Image2", "Label1", "LayoutWE", "Layout", 1560},
      {"Image3", "Label2", "FlashWE", "Flash", 3120},
  };
  // The tab pictures are created before the labels, so the labels lie on top of them.
  for (const auto& tab : tabs) {
    auto* background = new QLabel(Picture1_);
    background->setObjectName(QLatin1String(tab.image));
    background->setGeometry(platform::TwipsRect(tab.left, 0, 1440, 375));
    // The picture is drawn at the size that setGeometry just gave the label.
    background->setPixmap(setup::TabPicture(background->size()));
  }
  // Labels over their tab pictures (created later, so they lie on top).
  for (const auto& tab : tabs) {
    const QString caption = QLatin1String(tab.caption);
    const QRect place = platform::TwipsRect(tab.left + 360, 120, 735, 255);
    auto* label = new ClickableLabel(caption, Picture1_);
    label->setObjectName(QLatin1String(tab.label));
    label->setGeometry(place);
    // Each caption starts at 8.25 points and shrinks until it fits its label.
    label->setFont(CaptionFont(8.25, true, false, caption, place.width()));
    label->setCursor(Qt::PointingHandCursor);
    const QString page = QLatin1String(tab.page);
    // The page name is captured by value, because the table entry is only a character pointer used
    // during construction.
    connect(label, &ClickableLabel::clicked, this, [this, page] { ShowPage(page); });
  }

  auto* line = new QFrame(Picture1_);
  line->setObjectName(QStringLiteral("Line1"));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Plain);
  // A one-pixel rule 360 twips down, under the row of tabs.
  line->setGeometry(0, platform::TwipsRect(0, 360, 0, 0).top(), platform::TwipsRect(0, 0, 5760, 0).width(), 1);

  auto* icon = new QLabel(Picture1_);
  icon->setObjectName(QStringLiteral("Image7"));
  icon->setGeometry(platform::TwipsRect(5040, 120, 480, 480));
  icon->setPixmap(pictures::PlayerIcon().pixmap(icon->size()));

  CreatePage("OptionsWE", QStringLiteral("Options"), "Label4");
  CreatePage("LayoutWE", QStringLiteral("Layout"), "Label5");
  CreatePage("FlashWE", QStringLiteral("Flash"), "Label6");
}

QWidget* frmSetup::CreatePage(const char* name, const QString& title, const char* titleName) {
  auto* page = new QWidget(Picture1_);
  page->setObjectName(QLatin1String(name));
  // All three pages share one place and lie on top of each other; ShowPage keeps exactly one of
  // them visible.
  page->setGeometry(platform::TwipsRect(120, 720, 5535, 1455));
  Fill(page, kPageGrey);

  auto* bar = new QLabel(page);
  bar->setObjectName(QStringLiteral("TitleBar"));
  bar->setGeometry(platform::TwipsRect(0, 240, 1065, 45));
  // Scaled contents keep the gradient filling the label even if the label is resized.
  bar->setScaledContents(true);
  bar->setPixmap(setup::TitleBarPicture(bar->size()));

  auto* label = new QLabel(title, page);
  label->setObjectName(QLatin1String(titleName));
  label->setGeometry(platform::TwipsRect(0, 0, 1215, 375));
  // The page title starts at 12 points, bold and italic, and shrinks until it fits the label
  // width.
  label->setFont(CaptionFont(12, true, true, title, label->width()));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return page;
}

void frmSetup::CreateOptionsPage(QWidget* page) {
  QWidget* extras = GroupPanel(page, "ExtrasFRA", platform::TwipsRect(120, 480, 1575, 855));
  Option1_ = PlaceButton<QRadioButton>(extras, "Option1", QStringLiteral("Enable extras"), BoxPlace(extras, 120, 120));
  Option2_ = PlaceButton<QRadioButton>(extras, "Option2", QStringLiteral("Disable extras"), BoxPlace(extras, 120, 480));
  // This is the default until the start-up hook selects Option2 because of the marker.
  Option1_->setChecked(true);

  QWidget* advert = GroupPanel(page, "AdFRA", platform::TwipsRect(1800, 480, 1935, 855));
  auto* show = PlaceButton<QRadioButton>(advert, "Option4", QStringLiteral("Show advertisment"), BoxPlace(advert, 120, 120));
  auto* hide = PlaceButton<QRadioButton>(advert, "Option3", QStringLiteral("Hide advertisment"), BoxPlace(advert, 120, 480));
  show->setChecked(true);
  // Show stays checked and Hide cannot be picked; neither button feeds Choices.
  hide->setEnabled(false);

  auto* picture = new QLabel(page);
  picture->setObjectName(QStringLiteral("Image5"));
  picture->setGeometry(platform::TwipsRect(3360, 120, 2100, 180));
  picture->setPixmap(setup::MoreInformationPicture());
  // The click area is larger than the picture and created after it, so it lies on top and takes
  // the clicks.
  auto* clickArea = new ClickableLabel(page);
  clickArea->setObjectName(QStringLiteral("Image6"));
  clickArea->setGeometry(platform::TwipsRect(3360, 120, 2175, 255));
  clickArea->setCursor(Qt::PointingHandCursor);
  connect(clickArea, &ClickableLabel::clicked, this, &frmSetup::Image6_Click);
}

void frmSetup::CreateLayoutPage(QWidget* page) {
  QWidget* start = GroupPanel(page, "StartFRA", platform::TwipsRect(120, 480, 2895, 855));
  Check1_ = PlaceButton<QCheckBox>(start, "Check1", QStringLiteral("Disable activity of adress bar"), BoxPlace(start, 240, 120));
  Check2_ = PlaceButton<QCheckBox>(start, "Check2", QStringLiteral("Start in maximized window"), BoxPlace(start, 240, 480));

  QWidget* skin = GroupPanel(page, "SkinFRA", platform::TwipsRect(3120, 480, 2295, 855));
  // Narrower than BoxPlace would make it, which leaves room for the "..." button at 1800 twips.
  Option6_ = PlaceButton<QRadioButton>(skin, "Option6", QStringLiteral("Use custom skin"), platform::TwipsRect(120, 120, 1680, 255));
  Option5_ = PlaceButton<QRadioButton>(skin, "Option5", QStringLiteral("Do not use skin"), BoxPlace(skin, 120, 480));
  Option6_->setChecked(true);
  auto* more = PlaceButton<QPushButton>(skin, "Command4", QStringLiteral("..."), platform::TwipsRect(1800, 120, 375, 255));
  more->setAutoDefault(false);
  connect(more, &QPushButton::clicked, this, &frmSetup::Command4_Click);
}

void frmSetup::CreateFlashPage(QWidget* page) {
  QWidget* version = GroupPanel(page, "VersionFRA", platform::TwipsRect(120, 480, 5295, 855));
  auto* caption = new QLabel(QStringLiteral("Version of Macromedia Flash:"), version);
  caption->setObjectName(QStringLiteral("Label7"));
  caption->setGeometry(platform::TwipsRect(120, 120, 2175, 255));
  info::FitLabelText(caption);
  // This text stays until Form_Load fills in a version number.
  auto* number = new QLabel(QStringLiteral("Unkown"), version);
  number->setObjectName(QStringLiteral("Label8"));
  number->setGeometry(platform::TwipsRect(2280, 120, 2895, 255));
  number->setFont(caption->font());
  auto* update = PlaceButton<QPushButton>(version, "Command3", QStringLiteral("&Update"), platform::TwipsRect(3960, 360, 1215, 375));
  update->setAutoDefault(false);
  connect(update, &QPushButton::clicked, this, &frmSetup::Command3_Click);
}

void frmSetup::Form_Load() {
  if (links_.flashVersion) {
    // Relies on CreateFlashPage having made Label8; the version is shown as a plain number.
    findChild<QLabel*>(QStringLiteral("Label8"))->setText(QString::number(links_.flashVersion()));
  }
}

void frmSetup::ShowSetup() {
  // The dialog is placed only on its first showing; later showings keep wherever the user moved
  // it.
  if (!placed_) {
    placed_ = true;
    // The dialog is centred over the owner window when that window is visible, and otherwise over
    // the primary screen's available area.
    QRect around = owner_ && owner_->isVisible() ? owner_->frameGeometry() : QRect();
    if (around.isEmpty()) {
      if (const QScreen* screen = QGuiApplication::primaryScreen()) around = screen->availableGeometry();
    }
    QRect frame(QPoint(), size());
    frame.moveCenter(around.center());
    move(frame.topLeft());
  }
  show();
  raise();
  activateWindow();
}

void frmSetup::ShowPage(const QString& pageName) {
  for (const char* name : {"OptionsWE", "LayoutWE", "FlashWE"}) {
    // An unknown name hides every page.
    findChild<QWidget*>(QLatin1String(name))->setVisible(pageName == QLatin1String(name));
  }
}

// These setters only turn a choice on; they are called by start-up hooks when the markers are
// found.
void frmSetup::SelectExtrasDisabled() { Option2_->setChecked(true); }
void frmSetup::CheckAddressBarDisabled() { Check1_->setChecked(true); }
void frmSetup::CheckStartMaximized() { Check2_->setChecked(true); }
void frmSetup::SelectSkinUse(bool noSkin) { (noSkin ? Option5_ : Option6_)->setChecked(true); }

SetupChoices frmSetup::Choices() const {
  SetupChoices choices;
  choices.extrasEnabled = Option1_->isChecked();
  // A partly checked box also counts as checked.
  choices.addressBarDisabled = Check1_->checkState() != Qt::Unchecked;
  choices.startMaximized = Check2_->checkState() != Qt::Unchecked;
  choices.noSkin = Option5_->isChecked();
  return choices;
}

void frmSetup::Command1_Click() {
  const SetupChoices choices = Choices();
  const std::vector<MarkerFailure> failures = ApplySetupOptions(choices, links_.programFolder);
  // The windows are updated before failures are reported, so every stored choice takes effect even
  // when others failed.
  ApplyToWindows(choices, failures);
  if (failures.empty()) {
    hide();
    return;
  }
  // The dialog stays open so that the user sees which choice did not last.
  QString text = QStringLiteral("Plyvanto could not store these options:");
  for (const MarkerFailure& failure : failures) {
    // One line per failed marker: the file's path and the reason.
    text += QStringLiteral("\n%1: %2").arg(QString::fromStdString(failure.path), failure.reason);
  }
  text += QStringLiteral("\nThe other choices were stored and applied.");
  platform::desktop().ShowMessage(text, platform::MessageIcon::Exclamation, QStringLiteral("Plyvanto"));
}

// A choice whose marker could not be stored is not applied either: the running
// player then shows what the next start will show.
void frmSetup::ApplyToWindows(const SetupChoices& choices, const std::vector<MarkerFailure>& failures) {
  const auto stored = [&failures](std::string_view marker) {
    for (const MarkerFailure& failure : failures) {
      // Matched by marker name, so the names below must match the ones ApplySetupOptions uses.
      if (failure.marker == marker) return false;
    }
    return true;
  };
  // There is no call for startMaximized. Example: if only hidebar.pvo failed, the extras and skins
  // change while the address bar keeps its state.
  if (stored("hideextras.pvo") && links_.setExtrasMenuShown) links_.setExtrasMenuShown(choices.extrasEnabled);
  if (stored("hidebar.pvo") && links_.setAddressBarActive) links_.setAddressBarActive(!choices.addressBarDisabled);
  if (stored("noskin.pvo") && links_.setSkinsVisible) links_.setSkinsVisible(!choices.noSkin);
}

// Nothing is written, and the controls keep whatever is ticked in them.
void frmSetup::Command2_Click() { hide(); }

// The page is passed to the started program after a space, as one command line.
void frmSetup::Command3_Click() { platform::desktop().StartProgram(QStringLiteral("explorer.exe ") + kVendorFlashPage); }

void frmSetup::Command4_Click() {
  if (links_.showSkinSelection) links_.showSkinSelection();
}

void frmSetup::Image6_Click() { platform::desktop().StartProgram(QStringLiteral("explorer ") + kMakerNoAdPage); }

// The close box hides the dialog like Cancel and keeps its controls, so that the
// next OK never writes options the user did not choose.
void frmSetup::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the widget from closing, so the dialog is only hidden.
  event->ignore();
  hide();
}

}  // namespace player
