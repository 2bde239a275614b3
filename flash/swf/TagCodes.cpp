/*
 * Maps tag codes to display names and to whether this reader handles them, from one constant
 * table. TagName and IsSupportedTag both go through findEntry, so a code missing from the table
 * reads as "Unknown" and unsupported. A new tag needs an enumerator in TagCodes.h and an entry
 * here, or it will show as unknown.
 */
#include "flash/swf/TagCodes.h"

#include <array>
#include <utility>

namespace swf {

namespace {

// {code, name, understood by this reader}
struct TagEntry {
  // Kept as plain uint16_t so the unscoped TagCode enumerators convert to it without a cast.
  uint16_t code;
  // Each entry points at a string literal, so the view TagName returns stays valid for the life of
  // the program.
  std::string_view name;
  // False marks tags the reader skips; TagName still names them.
  bool supported;
};

// Entries follow ascending code order, matching the enum; the template arguments are deduced from
// the initialisers, so adding an entry needs no size change.
constexpr std::array kTags{
    TagEntry{End, "End", true},
    TagEntry{ShowFrame, "ShowFrame", true},
    TagEntry{DefineShape, "DefineShape", true},
    TagEntry{PlaceObject, "PlaceObject", true},
    TagEntry{RemoveObject, "RemoveObject", true},
    TagEntry{DefineBits, "DefineBits", true},
    TagEntry{DefineButton, "DefineButton", true},
    TagEntry{JPEGTables, "JPEGTables", true},
    TagEntry{SetBackgroundColor, "SetBackgroundColor", true},
    TagEntry{DefineFont, "DefineFont", true},
    TagEntry{DefineText, "DefineText", true},
    TagEntry{DoAction, "DoAction", true},
    TagEntry{DefineFontInfo, "DefineFontInfo", true},
    TagEntry{DefineSound, "DefineSound", true},
    TagEntry{StartSound, "StartSound", true},
    TagEntry{DefineButtonSound, "DefineButtonSound", true},
    TagEntry{SoundStreamHead, "SoundStreamHead", true},
    TagEntry{SoundStreamBlock, "SoundStreamBlock", true},
    TagEntry{DefineBitsLossless, "DefineBitsLossless", true},
    TagEntry{DefineBitsJPEG2, "DefineBitsJPEG2", true},
    TagEntry{DefineShape2, "DefineShape2", true},
    TagEntry{DefineButtonCxform, "DefineButtonCxform", true},
    TagEntry{Protect, "Protect", true},
    TagEntry{PlaceObject2, "PlaceObject2", true},
    TagEntry{RemoveObject2, "RemoveObject2", true},
    TagEntry{DefineShape3, "DefineShape3", true},
    TagEntry{DefineText2, "DefineText2", true},
    TagEntry{DefineButton2, "DefineButton2", true},
    TagEntry{DefineBitsJPEG3, "DefineBitsJPEG3", true},
    TagEntry{DefineBitsLossless2, "DefineBitsLossless2", true},
    TagEntry{DefineEditText, "DefineEditText", true},
    TagEntry{DefineSprite, "DefineSprite", true},
    TagEntry{FrameLabel, "FrameLabel", true},
    TagEntry{SoundStreamHead2, "SoundStreamHead2", true},
    TagEntry{DefineMorphShape, "DefineMorphShape", true},
    TagEntry{DefineFont2, "DefineFont2", true},
    TagEntry{ExportAssets, "ExportAssets", false},
    TagEntry{ImportAssets, "ImportAssets", false},
    TagEntry{EnableDebugger, "EnableDebugger", false},
    TagEntry{DoInitAction, "DoInitAction", true},
    TagEntry{DefineVideoStream, "DefineVideoStream", true},
    TagEntry{VideoFrame, "VideoFrame", true},
    TagEntry{DefineFontInfo2, "DefineFontInfo2", true},
    TagEntry{EnableDebugger2, "EnableDebugger2", false},
    TagEntry{ScriptLimits, "ScriptLimits", true},
    TagEntry{SetTabIndex, "SetTabIndex", false},
    TagEntry{FileAttributes, "FileAttributes", true},
    TagEntry{PlaceObject3, "PlaceObject3", true},
    TagEntry{ImportAssets2, "ImportAssets2", false},
    TagEntry{DefineFontAlignZones, "DefineFontAlignZones", false},
    TagEntry{CSMTextSettings, "CSMTextSettings", false},
    TagEntry{DefineFont3, "DefineFont3", true},
    TagEntry{SymbolClass, "SymbolClass", true},
    TagEntry{Metadata, "Metadata", true},
    TagEntry{DefineScalingGrid, "DefineScalingGrid", true},
    TagEntry{DoABC, "DoABC", false},
    TagEntry{DefineShape4, "DefineShape4", true},
    TagEntry{DefineMorphShape2, "DefineMorphShape2", true},
    TagEntry{DefineSceneAndFrameLabelData, "DefineSceneAndFrameLabelData", false},
    TagEntry{DefineBinaryData, "DefineBinaryData", false},
    TagEntry{DefineFontName, "DefineFontName", false},
    TagEntry{StartSound2, "StartSound2", true},
    TagEntry{DefineBitsJPEG4, "DefineBitsJPEG4", true},
    TagEntry{DefineFont4, "DefineFont4", false},
    TagEntry{EnableTelemetry, "EnableTelemetry", false},
};

// A linear scan that returns the first entry with the code, or nullptr when none has it.
const TagEntry* findEntry(uint16_t code) {
  for (const auto& entry : kTags) {
    if (entry.code == code) return &entry;
  }
  return nullptr;
}

}  // namespace

std::string_view TagName(uint16_t code) {
  const TagEntry* entry = findEntry(code);
  // Example: code 3 has no entry and gives "Unknown"; code 32 gives "DefineShape3".
  return entry ? entry->name : "Unknown";
}

bool IsSupportedTag(uint16_t code) {
  const TagEntry* entry = findEntry(code);
  // Listed but unsupported codes also give false: ExportAssets (56) is named yet marked false.
  return entry && entry->supported;
}

}  // namespace swf
