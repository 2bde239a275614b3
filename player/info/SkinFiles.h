#pragma once
// Skin pictures from files. A skin file's name says nothing about its format
// ("skin1.bmf" holds a BMP or a GIF): the content decides.
#include <QPixmap>
#include <QString>
#include <optional>
#include <string>

namespace player {

class frmInfo;
class Panel;

// The picture in the file at `path` (either separator; names matched without
// regard to case), or nothing when the file is missing or not a readable picture.
std::optional<QPixmap> ReadSkinPicture(const std::string& path);

// The start-up's skin step for the two windows. With `noSkin` (the marker
// noskin.pvo) both skin pictures are hidden and no file is read. Otherwise each
// named file (empty: none) goes into its window, the information window's and
// the panel's, and both pictures are shown; a file that is not a readable picture
// leaves the built-in picture in place.
void ApplySkinChoice(bool noSkin, const std::string& infoSkinFile, const std::string& panelSkinFile, frmInfo& info,
                     Panel& panel);

// Copies the picture file `source` into the options folder of `programFolder`
// as `skinName` ("skin1.bmf"), replacing the file there. The copy goes to a
// temporary file that replaces the old one only when complete, so a failed copy
// leaves the skin in use whole. Empty on success, else the reason.
QString CopySkinFile(const std::string& source, const std::string& programFolder, const std::string& skinName);

// True when the marker options/noskin.pvo is present in the program folder.
bool NoSkinMarkerPresent(const std::string& programFolder);

}  // namespace player
