#pragma once
// Reads the bodies of the tags that act on a timeline.
#include <string>
#include <utility>
#include <vector>

#include "flash/swf/BitReader.h"
#include "flash/swf/ControlTags.h"
#include "flash/swf/Film.h"
#include "flash/swf/Filters.h"

namespace swf {

// `version` 1, 2 or 3 for PlaceObject, PlaceObject2, PlaceObject3.
// `filmVersion` decides the width of the clip event flags (16 bits before
// version 6, 32 from 6 on).
PlaceObjectTag ReadPlaceObject(BitReader& in, int version, int filmVersion = 6);
// `version` 1 or 2 for RemoveObject, RemoveObject2.
RemoveObjectTag ReadRemoveObject(BitReader& in, int version);
SetBackgroundColorTag ReadSetBackgroundColor(BitReader& in);
FileAttributesTag ReadFileAttributes(BitReader& in);
// The label of a FrameLabel tag (an anchor flag after it is ignored).
std::string ReadFrameLabel(BitReader& in);
// The names an ExportAssets tag gives characters, in tag order.
std::vector<std::pair<uint16_t, std::string>> ReadExportAssets(BitReader& in);
// A filter list (a count, then the filters), each filter's numbers brought
// into range. The reader fails on a filter kind whose size is unknown; the
// filters before it are kept.
std::vector<Filter> ReadFilterList(BitReader& in);

}  // namespace swf
