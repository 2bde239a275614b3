#include "player/info/SkinFiles.h"

#include <QImageReader>

#include "common/FileExist.h"
#include "common/Paths.h"
#include "player/info/Panel.h"
#include "player/info/frmInfo.h"

namespace player {

std::optional<QPixmap> ReadSkinPicture(const std::string& path) {
  const std::string onDisk = common::ResolveUserPath(path);
  if (onDisk.empty()) return std::nullopt;
  QImageReader reader(QString::fromStdString(onDisk));
  reader.setDecideFormatFromContent(true);
  const QImage image = reader.read();
  if (image.isNull()) return std::nullopt;
  return QPixmap::fromImage(image);
}

bool NoSkinMarkerPresent(const std::string& programFolder) {
  return FileExist(common::Trim(common::JoinPath(programFolder, "options\\noskin.pvo"))) == kTrue;
}

void ApplySkinChoice(bool noSkin, const std::string& infoSkinFile, const std::string& panelSkinFile, frmInfo& info,
                     Panel& panel) {
  if (noSkin) {
    info.SetSkinVisible(false);
    panel.SetSkinVisible(false);
    return;
  }
  if (!infoSkinFile.empty()) info.LoadSkin(infoSkinFile);
  if (!panelSkinFile.empty()) panel.LoadSkin(panelSkinFile);
  info.SetSkinVisible(true);
  panel.SetSkinVisible(true);
}

}  // namespace player
