#pragma once
// The desktop layer: everything the programs ask of the desktop goes through one
// Desktop. The programs install a QtDesktop; tests install a RecordingDesktop.
#include <QString>
#include <cstdint>
#include <optional>

namespace platform {

enum class MessageIcon { None, Information, Exclamation };

// A colour number in the Windows form 0x00BBGGRR (red in the low byte).
using ColorNumber = std::uint32_t;

struct ColorChoice {
  bool accepted = false;
  ColorNumber color = 0;  // the dialog's colour: the chosen one, or its last one on cancel
};

// The operating system as the version query reports it. Windows has platform id
// 1 (9x) and 2 (NT); other systems report 0, so they match neither Windows line.
struct SystemVersion {
  int platformId = 0;
  int major = 0;
  int minor = 0;
  int build = 0;
  QString name;
};

class Desktop {
 public:
  virtual ~Desktop() = default;

  // A modal box with one OK button.
  virtual void ShowMessage(const QString& text, MessageIcon icon, const QString& title) = 0;

  // Starts a command line without waiting. "explorer ADDRESS" (or "explorer.exe")
  // opens a web address, file address, folder or document with the desktop's
  // default handler; "explorer" alone opens the file manager; anything else
  // starts a program detached. See StartCommand.h for the exact rules.
  virtual void StartProgram(const QString& commandLine) = 0;

  // Modal open-file dialog. Returns the chosen name, or `initialName` on cancel.
  virtual QString OpenFileName(const QString& title, const QString& initialName) = 0;

  // Modal colour dialog. It starts from `startColor`, or without one from the
  // colour of its last use, which it remembers.
  virtual ColorChoice ChooseColor(std::optional<ColorNumber> startColor) = 0;

  virtual SystemVersion QuerySystemVersion() = 0;

  // Number of active dial-up (point-to-point) connections.
  virtual int DialUpConnectionCount() = 0;

  // Ends the program: every window closes and no further event runs. The caller
  // must return at once after calling it.
  virtual void EndProgram() = 0;
  virtual bool ProgramEnded() const = 0;
};

// The desktop the programs use. A QtDesktop is created on first use unless one
// was installed; tests install their double before creating any window.
Desktop& desktop();
void installDesktop(Desktop* replacement);

}  // namespace platform
