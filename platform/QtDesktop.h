#pragma once
#include "platform/Desktop.h"

class QFileDialog;

namespace platform {

// The desktop layer of the real programs, with Qt's dialogs and services.
class QtDesktop final : public Desktop {
 public:
  void ShowMessage(const QString& text, MessageIcon icon, const QString& title) override;
  void StartProgram(const QString& commandLine) override;
  QString OpenFileName(const QString& title, const QString& initialName) override;
  ColorChoice ChooseColor(std::optional<ColorNumber> startColor) override;
  SystemVersion QuerySystemVersion() override;
  int DialUpConnectionCount() override;
  void EndProgram() override;
  bool ProgramEnded() const override { return ended_; }

 private:
  ColorNumber lastColor_ = 0;
  bool ended_ = false;
};

// How the open dialog is set up: the file filters, the initial name, and any
// typed name let through (a name that does not exist is the caller's to report).
void ConfigureOpenDialog(QFileDialog& dialog, const QString& initialName);


}  // namespace platform
