#pragma once
// The lasting options of the setup dialog as marker files in the options
// folder. A chosen option is stored as a copy of the template "option.pvo"
// under the marker's name; an option not chosen is stored by deleting its
// marker. This part does only the files; the dialog applies the changes to the
// open windows.
#include <QString>
#include <string>
#include <vector>

namespace player {

struct SetupChoices {
  bool extrasEnabled = true;       // "Enable extras" (else hideextras.pvo)
  bool addressBarDisabled = false; // "Disable activity of adress bar" (hidebar.pvo)
  bool startMaximized = false;     // "Start in maximized window" (runmax.pvo)
  bool noSkin = false;             // "Do not use skin" (noskin.pvo)
};

// A marker that could not be written or deleted.
struct MarkerFailure {
  std::string marker;  // the marker's name, "hidebar.pvo"
  std::string path;    // the file that was to be written or deleted
  QString reason;      // why, in words for the user
};

// Writes or deletes the four markers of `choices` in the options folder of
// `programFolder`, in the order extras, address bar, maximised start, skin. A
// failed marker does not stop the others. A marker is written through a
// temporary file that replaces it only when complete, so a failed write leaves
// the marker as it was; a marker is deleted only when the file-existence test
// finds it. Returns the markers that failed, in that order.
std::vector<MarkerFailure> ApplySetupOptions(const SetupChoices& choices, const std::string& programFolder);

// The same for a single marker: present true copies the template to it, false
// deletes it if present. Empty reason on success.
QString StoreMarker(const std::string& programFolder, const std::string& marker, bool present);

}  // namespace player
