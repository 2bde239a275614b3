#pragma once
// A desktop for tests: dialogs answer from a script, and everything the program
// asks of the desktop is recorded for the test to check.
#include <QList>
#include <QString>
#include <deque>
#include <optional>

#include "platform/Desktop.h"

namespace platform {

class RecordingDesktop final : public Desktop {
 public:
  struct Message {
    QString text;
    MessageIcon icon;
    QString title;
  };

  // Script. An open-file answer of nullopt, or none left, cancels the dialog;
  // so does a colour answer of nullopt. A colour answer of kAcceptShownColor
  // presses OK at once, taking the colour the dialog started from.
  std::deque<std::optional<QString>> openFileAnswers;
  static constexpr ColorNumber kAcceptShownColor = 0xFFFFFFFFu;
  std::deque<std::optional<ColorNumber>> colorAnswers;
  SystemVersion systemVersion;
  int dialUpConnections = 0;

  // Records.
  QList<Message> messages;
  QStringList startedCommands;
  QStringList openDialogTitles;
  int colorDialogCount = 0;
  QList<ColorNumber> colorDialogStartColors;  // the colour each colour dialog showed first
  int endCount = 0;

  void ShowMessage(const QString& text, MessageIcon icon, const QString& title) override;
  void StartProgram(const QString& commandLine) override;
  QString OpenFileName(const QString& title, const QString& initialName) override;
  ColorChoice ChooseColor(std::optional<ColorNumber> startColor) override;
  SystemVersion QuerySystemVersion() override { return systemVersion; }
  int DialUpConnectionCount() override { return dialUpConnections; }
  void EndProgram() override { ++endCount; }
  bool ProgramEnded() const override { return endCount > 0; }

 private:
  ColorNumber lastColor_ = 0;
};

// Installs a RecordingDesktop for the lifetime of the object.
class ScopedRecordingDesktop {
 public:
  ScopedRecordingDesktop() { installDesktop(&recording_); }
  ~ScopedRecordingDesktop() { installDesktop(nullptr); }
  ScopedRecordingDesktop(const ScopedRecordingDesktop&) = delete;
  ScopedRecordingDesktop& operator=(const ScopedRecordingDesktop&) = delete;
  RecordingDesktop* operator->() { return &recording_; }
  RecordingDesktop& get() { return recording_; }

 private:
  RecordingDesktop recording_;
};

}  // namespace platform
