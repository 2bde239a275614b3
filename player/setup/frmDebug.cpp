#include "player/setup/frmDebug.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "player/info/FitText.h"
#include "platform/WindowTwips.h"

namespace player {


frmDebug::frmDebug(DebugTargets targets)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      targets_(std::move(targets)) {
  setObjectName(QStringLiteral("frmDebug"));
  setWindowTitle(QStringLiteral("Debug"));
  setFixedSize(platform::TwipsRect(0, 0, 6045, 630).size());

  auto* label = new QLabel(QStringLiteral("COMMAND:"), this);
  label->setObjectName(QStringLiteral("Label1"));
  // The label reaches under the text box; its caption is fitted to the part left uncovered.
  label->setGeometry(platform::TwipsRect(120, 120, 945, 255));
  info::FitLabelText(label);
  label->setGeometry(platform::TwipsRect(120, 120, 1095, 255));

  TXTDEBUG_ = new QLineEdit(this);
  TXTDEBUG_->setObjectName(QStringLiteral("TXTDEBUG"));
  TXTDEBUG_->setGeometry(platform::TwipsRect(1080, 120, 3855, 285));

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("Command1"));
  ok->setGeometry(platform::TwipsRect(5160, 120, 615, 375));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &frmDebug::Command1_Click);
  // A plain QWidget has no default button of its own: Enter in the line presses OK.
  connect(TXTDEBUG_, &QLineEdit::returnPressed, ok, &QPushButton::click);
}

void frmDebug::Command1_Click() {
  // A command may close windows, this one included; look before touching it.
  QPointer<frmDebug> self(this);
  if (!RunDebugCommand(TXTDEBUG_->text(), targets_) || !self) return;
  TXTDEBUG_->clear();
  activateWindow();
  TXTDEBUG_->setFocus();
}

}  // namespace player
