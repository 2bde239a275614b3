/*
 * Builds the byte images and the folder tree that the film search tests read. ProjectorBytes puts
 * program bytes, with a decoy signature in them, before the film and then appends an 8-byte
 * trailer. MakeFilmTree uses it for one real projector and one fake, and adds the links and the
 * locked folder only after every file is written.
 */
#include "tests/player/menu/FilmTree.h"

#include <filesystem>

namespace menutest {

namespace fs = std::filesystem;

std::string ProjectorBytes(const std::string& film) {
  std::string bytes = "MZ program bytes FWS decoy";
  bytes += film;
  const auto put32 = [&bytes](std::uint32_t value) {
    // Writes the value low byte first, so a 24-byte film gives the length bytes 18 00 00 00.
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  put32(0xFA123456u);
  put32(static_cast<std::uint32_t>(film.size()));
  return bytes;
}

std::string MakeFilmTree(const testsupport::TempFolder& folder) {
  const std::string film = std::string("FWS\x06", 4) + std::string(20, '\0');
  folder.write("root/a.swf", film);
  folder.write("root/Loud.SWF", film);
  folder.write("root/notes.txt", "not a film");
  folder.write("root/plain.exe", "MZ just a program");
  std::string fake = "MZ program";
  // fake.exe takes only the trailer of a 14-byte film but has just 10 bytes before it, so the
  // length reaches 4 bytes before the start of the file.
  fake += ProjectorBytes("XYZ not a film").substr(ProjectorBytes("XYZ not a film").size() - 8);
  folder.write("root/fake.exe", fake);
  folder.write("root/player.exe", ProjectorBytes(film));
  folder.write("root/sub/deep/c.swf", film);
  folder.write("other/far.swf", film);
  folder.write("root/locked/hidden.swf", film);

  const fs::path root = folder.file("root");
  fs::create_directory_symlink(root, root / "sub" / "up");
  // Unlike the two folder links, this link's target is its own path.
  fs::create_symlink(root / "self", root / "self");
  // The relative target is resolved from root's own folder, so it reaches "other", which sits next
  // to root.
  fs::create_directory_symlink("../other", root / "elsewhere");
  fs::permissions(root / "locked", fs::perms::owner_all, fs::perm_options::replace);
  return root.string();
}

}  // namespace menutest
