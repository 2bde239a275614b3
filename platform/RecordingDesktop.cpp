/*
 * Records each desktop request in the public lists and answers the dialogs from the scripted
 * queues, front first. ChooseColor keeps a remembered colour between calls, so a test can check
 * which colour each dialog started from.
 */
#include "platform/RecordingDesktop.h"

namespace platform {

void RecordingDesktop::ShowMessage(const QString& text, MessageIcon icon, const QString& title) {
  messages.append({text, icon, title});
}

void RecordingDesktop::StartProgram(const QString& commandLine) { startedCommands.append(commandLine); }

QString RecordingDesktop::OpenFileName(const QString& title, const QString& initialName) {
  openDialogTitles.append(title);
  // With the script used up, the dialog counts as cancelled and the initial name comes back.
  if (openFileAnswers.empty()) return initialName;
  const std::optional<QString> answer = openFileAnswers.front();
  openFileAnswers.pop_front();
  return answer.value_or(initialName);
}

ColorChoice RecordingDesktop::ChooseColor(std::optional<ColorNumber> startColor) {
  ++colorDialogCount;
  if (startColor) lastColor_ = *startColor;
  colorDialogStartColors.append(lastColor_);
  // A nullopt answer is used up and cancels. An empty queue also cancels, and nothing is taken
  // from it.
  if (colorAnswers.empty() || !colorAnswers.front()) {
    if (!colorAnswers.empty()) colorAnswers.pop_front();
    return {false, lastColor_};
  }
  // kAcceptShownColor keeps the remembered colour, so accepting returns the colour the dialog
  // started from.
  if (*colorAnswers.front() != kAcceptShownColor) lastColor_ = *colorAnswers.front();
  colorAnswers.pop_front();
  return {true, lastColor_};
}

}  // namespace platform
