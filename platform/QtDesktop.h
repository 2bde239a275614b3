#pragma once
#include <QColor>

#include "platform/Desktop.h"

namespace platform {

// The desktop layer of the real programs, with Qt's dialogs and services.
class QtDesktop final : public Desktop {
 public:
  void ShowMessage(const QString& text, MessageIcon icon, const QString& title) override;
  void StartProgram(const QString& commandLine) override;
  QString OpenFileName(const QString& title, const QString& initialName) override;
  ColorChoice ChooseColor() override;
  SystemVersion QuerySystemVersion() override;
  int DialUpConnectionCount() override;
  int ShellFind(const QString& folder) override;
  void EndProgram() override;
  bool ProgramEnded() const override { return ended_; }

 private:
  ColorNumber lastColor_ = 0;
  bool ended_ = false;
};

// Windows colour numbers (0x00BBGGRR) and Qt colours.
QColor ToQColor(ColorNumber color);
ColorNumber ToColorNumber(const QColor& color);

}  // namespace platform
