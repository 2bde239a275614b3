#include "flash/swf/ShapeReader.h"

#include "flash/swf/RecordReader.h"

namespace swf {

namespace {

StyleChangeRecord readStyleChange(BitReader& in, unsigned flags, int shapeVersion, unsigned& fillBits,
                                  unsigned& lineBits) {
  StyleChangeRecord change;
  if (flags & 0x01) {
    const unsigned bits = in.ub(5);
    const int32_t x = in.sb(bits);
    const int32_t y = in.sb(bits);
    change.moveTo = std::make_pair(x, y);
  }
  if (flags & 0x02) change.fillStyle0 = in.ub(fillBits);
  if (flags & 0x04) change.fillStyle1 = in.ub(fillBits);
  if (flags & 0x08) change.lineStyle = in.ub(lineBits);
  if (flags & 0x10) {
    // New style arrays start on a whole byte and bring new index widths.
    auto styles = std::make_shared<NewStyles>();
    styles->fills = ReadFillStyleArray(in, shapeVersion);
    styles->lines = ReadLineStyleArray(in, shapeVersion);
    change.newStyles = std::move(styles);
    fillBits = in.ub(4);
    lineBits = in.ub(4);
  }
  return change;
}

// Reads an edge record (after its type bit) and adds it to `records`; false
// when the data ran out within it.
bool readEdge(BitReader& in, std::vector<ShapeRecord>& records) {
  const bool straight = in.flag();
  const unsigned bits = in.ub(4) + 2;
  if (!straight) {
    CurvedEdgeRecord curve;
    curve.controlDx = in.sb(bits);
    curve.controlDy = in.sb(bits);
    curve.anchorDx = in.sb(bits);
    curve.anchorDy = in.sb(bits);
    if (!in.ok()) return false;
    records.emplace_back(curve);
    return true;
  }
  StraightEdgeRecord line;
  if (in.flag()) {  // general line
    line.dx = in.sb(bits);
    line.dy = in.sb(bits);
  } else if (in.flag()) {  // vertical
    line.dy = in.sb(bits);
  } else {
    line.dx = in.sb(bits);
  }
  if (!in.ok()) return false;
  records.emplace_back(line);
  return true;
}

}  // namespace

std::vector<ShapeRecord> ReadShapeRecords(BitReader& in, int shapeVersion, unsigned fillBits, unsigned lineBits) {
  std::vector<ShapeRecord> records;
  // Edge records take a few bytes each: reserving for them saves the copies
  // of a growing vector, the reader's main cost on large films.
  records.reserve(in.remaining() / 8);
  while (in.ok()) {
    if (in.flag()) {
      if (!readEdge(in, records)) break;  // cut short: dropped
      continue;
    }
    const unsigned flags = in.ub(5);
    if (flags == 0) break;  // end of shape
    auto change = readStyleChange(in, flags, shapeVersion, fillBits, lineBits);
    if (!in.ok()) break;
    records.emplace_back(std::move(change));
  }
  return records;
}

std::shared_ptr<ShapeDefinition> ReadShapeDefinition(BitReader& in, int shapeVersion) {
  auto shape = std::make_shared<ShapeDefinition>(in.u16());
  shape->version = shapeVersion;
  shape->bounds = ReadRect(in);
  shape->edgeBounds = shape->bounds;
  if (shapeVersion >= 4) {
    shape->edgeBounds = ReadRect(in);
    in.ub(5);  // reserved
    shape->usesFillWindingRule = in.flag();
    shape->usesNonScalingStrokes = in.flag();
    shape->usesScalingStrokes = in.flag();
  }
  shape->fillStyles = ReadFillStyleArray(in, shapeVersion);
  shape->lineStyles = ReadLineStyleArray(in, shapeVersion);
  in.align();
  const unsigned fillBits = in.ub(4);
  const unsigned lineBits = in.ub(4);
  shape->records = ReadShapeRecords(in, shapeVersion, fillBits, lineBits);
  return shape;
}

}  // namespace swf
