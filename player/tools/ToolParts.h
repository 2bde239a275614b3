#pragma once
// How the film tools join the player: "&EXE Extractor" (mexeex) opens the
// extractor and "&Make film runtime" (mmakeruntime) the runtime maker, each
// holding the player window disabled while it is open.
namespace player {

struct PartHooks;

void InstallFilmTools(PartHooks& hooks);

}  // namespace player
