/*
 * Carries out the desktop requests with Qt: message boxes, opened addresses and detached program
 * starts, the file and colour dialogs, the system version and dial-up queries, and ending the
 * application. StartProgram does not run a command line itself. It hands the line to
 * ClassifyCommand and acts only on the kind that comes back. lastColor_ carries the colour between
 * ChooseColor calls, and ended_ lets EndProgram act once.
 */
#include "platform/QtDesktop.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QNetworkInterface>
#include <QProcess>
#include <QSysInfo>

#include "platform/ColorNumber.h"
#include "platform/StartCommand.h"

namespace platform {

void QtDesktop::ShowMessage(const QString& text, MessageIcon icon, const QString& title) {
  QMessageBox box;
  box.setWindowTitle(title);
  box.setText(text);
  // Exclamation maps to the warning icon and Information to the information icon; any other
  // MessageIcon shows no icon.
  box.setIcon(icon == MessageIcon::Exclamation   ? QMessageBox::Warning
              : icon == MessageIcon::Information ? QMessageBox::Information
                                                 : QMessageBox::NoIcon);
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
}

void QtDesktop::StartProgram(const QString& commandLine) {
  const StartAction action = ClassifyCommand(commandLine);
  switch (action.kind) {
    case StartAction::Kind::OpenAddress:
      QDesktopServices::openUrl(action.address);
      break;
    case StartAction::Kind::OpenFileManager:
      QDesktopServices::openUrl(QUrl::fromLocalFile(QDir::homePath()));
      break;
    case StartAction::Kind::RunProgram:
      // The program runs detached, with the folder that holds it as its working folder.
      QProcess::startDetached(action.program, action.arguments, QFileInfo(action.program).absolutePath());
      break;
    // A refused command line does nothing and shows nothing.
    case StartAction::Kind::Refuse:
      break;
  }
}

void ConfigureOpenDialog(QFileDialog& dialog, const QString& initialName) {
  // Any name typed in passes, existing or not: the caller checks it and says
  // itself when a file is not found.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setNameFilters({"Flash films (*.swf)", "All files (*)"});
  const QFileInfo initial(initialName);
  // A name that does not exist leaves the dialog's own default selection.
  if (initial.exists()) dialog.selectFile(initial.absoluteFilePath());
}

QString QtDesktop::OpenFileName(const QString& title, const QString& initialName) {
  QFileDialog dialog(nullptr, title);
  ConfigureOpenDialog(dialog, initialName);
  // Cancelling, or accepting with no file selected, gives back the initial name unchanged.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return initialName;
  return dialog.selectedFiles().constFirst();
}

ColorChoice QtDesktop::ChooseColor(std::optional<ColorNumber> startColor) {
  // A given start colour replaces the remembered one even when the dialog is then cancelled.
  if (startColor) lastColor_ = *startColor;
  const QColor chosen = QColorDialog::getColor(ToQColor(lastColor_));
  // An invalid colour means the dialog was cancelled, so the remembered colour comes back with
  // false.
  if (!chosen.isValid()) return {false, lastColor_};
  lastColor_ = ToColorNumber(chosen);
  return {true, lastColor_};
}

SystemVersion QtDesktop::QuerySystemVersion() {
  SystemVersion version;
  version.name = QSysInfo::prettyProductName();
  // For example, the kernel version "5.15.0-91-generic" gives 5, 15 and a build of 0, because only
  // the text before the first dash is kept. A part that is missing reads as 0.
  const QStringList parts = QSysInfo::kernelVersion().split('.');
  version.major = parts.value(0).toInt();
  version.minor = parts.value(1).toInt();
  version.build = parts.value(2).section('-', 0, 0).toInt();
  return version;
}

int QtDesktop::DialUpConnectionCount() {
  int count = 0;
  for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
    // Only PPP interfaces that are running count.
    if (interface.type() == QNetworkInterface::Ppp && interface.flags().testFlag(QNetworkInterface::IsRunning)) ++count;
  }
  return count;
}

void QtDesktop::EndProgram() {
  // A second call returns at once, so the windows are closed and the exit is requested only once.
  if (ended_) return;
  ended_ = true;
  QApplication::closeAllWindows();
  QCoreApplication::exit(0);
}

}  // namespace platform
