/*
 * Reads and copies skin picture files and applies the start-up's skin choice to the information
 * window and the panel. Paths go through the common path helpers before Qt opens them. Reading
 * lets the file's content pick the image format. Copying writes through a QSaveFile, so the old
 * skin survives a failed copy.
 */
#include "player/info/SkinFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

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

QString CopySkinFile(const std::string& source, const std::string& programFolder, const std::string& skinName) {
  QFile input(QString::fromStdString(common::ResolvePathIgnoringCase(common::ToNativePath(source))));
  if (!input.open(QIODevice::ReadOnly)) return input.errorString();
  // The whole source is read before the target is touched, so an error in the source leaves the
  // options folder unchanged.
  const QByteArray bytes = input.readAll();
  if (input.error() != QFileDevice::NoError) return input.errorString();

  const std::string optionsFolder = common::ToNativePath(common::JoinPath(programFolder, "options"));
  const std::string folderOnDisk = common::ResolvePathIgnoringCase(optionsFolder);
  if (folderOnDisk.empty()) return QStringLiteral("there is no options folder");
  const std::string wanted = common::JoinPath(folderOnDisk, skinName);
  const std::string existing = common::ResolvePathIgnoringCase(wanted);
  // A file already there under a name of different case is replaced under its own name rather than
  // gaining a second file beside it.
  const QString target = QString::fromStdString(existing.empty() ? wanted : existing);
  const QFileInfo targetInfo(target);
  if (targetInfo.isDir()) return QStringLiteral("a folder of that name is in the way");
  // Replacing goes through a new file, which would get past a write-protected one.
  if (targetInfo.exists() && !QFile(target).open(QIODevice::WriteOnly | QIODevice::Append)) return QStringLiteral("the file is write-protected");
  QSaveFile output(target);
  if (!output.open(QIODevice::WriteOnly)) return output.errorString();
  if (output.write(bytes) != bytes.size()) {
    // Cancelling discards the temporary file and leaves the target as it was.
    output.cancelWriting();
    return output.errorString();
  }
  if (!output.commit()) return output.errorString();
  return {};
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
