/*
 * Encodes action records and button tag bodies by appending bytes to vectors. Each Actions method
 * encodes one record through record() or plain() and returns *this for chaining. The nested forms
 * (defineFunction, defineFunction2, with, tryCatch, unless) first write a header whose length
 * fields count the records that follow, then append those blocks' records. ButtonBuilder gathers
 * state records and per-condition Actions, and body() lays them out as DefineButton or
 * DefineButton2 according to version_.
 */
#include "flash/swf/writer/ActionWriter.h"

#include <bit>
#include <stdexcept>

#include "flash/swf/writer/FilterWriter.h"
#include "flash/swf/writer/SwfWriter.h"

namespace swf::writer {

Actions& Actions::plain(uint8_t code) {
  // Codes below 0x80 have no length field. Refusing higher codes keeps plain() from writing a
  // record that a reader would expect to carry a length.
  if (code >= 0x80) throw std::invalid_argument("actions from 0x80 on carry a length");
  bytes_.push_back(code);
  return *this;
}

Actions& Actions::record(uint8_t code, const std::vector<uint8_t>& data, std::optional<uint16_t> declaredLength) {
  bytes_.push_back(code);
  // For short codes, `data` and `declaredLength` are ignored.
  if (code < 0x80) return *this;
  // The length is written low byte first: 300 becomes 0x2C, 0x01. A declared length is written as
  // given, even when it does not match data.size().
  const uint16_t length = declaredLength.value_or(static_cast<uint16_t>(data.size()));
  bytes_.push_back(static_cast<uint8_t>(length & 0xFF));
  bytes_.push_back(static_cast<uint8_t>(length >> 8));
  bytes_.insert(bytes_.end(), data.begin(), data.end());
  return *this;
}

Actions& Actions::gotoFrame(uint16_t frame) {
  BitWriter data;
  data.u16(frame);
  return record(swf::ActionGotoFrame, data.take());
}

Actions& Actions::gotoLabel(const std::string& label) {
  BitWriter data;
  data.string(label);
  return record(swf::ActionGoToLabel, data.take());
}

Actions& Actions::getUrl(const std::string& url, const std::string& target) {
  BitWriter data;
  data.string(url);
  data.string(target);
  return record(swf::ActionGetUrl, data.take());
}

Actions& Actions::setTarget(const std::string& target) {
  BitWriter data;
  data.string(target);
  return record(swf::ActionSetTarget, data.take());
}

Actions& Actions::constantPool(const std::vector<std::string>& constants) {
  BitWriter data;
  data.u16(static_cast<uint16_t>(constants.size()));
  for (const auto& constant : constants) data.string(constant);
  return record(swf::ActionConstantPool, data.take());
}

Actions& Actions::pushString(const std::string& text) {
  BitWriter data;
  // The leading byte is the Push value type: 0 string, 6 double, 7 integer, 8 constant index; the
  // smaller pushes below use 5 bool, 2 null, 3 undefined and 4 register.
  data.u8(0);
  data.string(text);
  return record(swf::ActionPush, data.take());
}

Actions& Actions::pushNumber(double number) {
  const auto bits = std::bit_cast<uint64_t>(number);
  BitWriter data;
  data.u8(6);
  // For 1.0 the bits are 0x3FF0000000000000, so 0x3FF00000 is written first and 0 after it.
  data.u32(static_cast<uint32_t>(bits >> 32));  // the high word first
  data.u32(static_cast<uint32_t>(bits));
  return record(swf::ActionPush, data.take());
}

Actions& Actions::pushInteger(int32_t number) {
  BitWriter data;
  data.u8(7);
  // Negative values keep their two's complement bits: -1 is written as 0xFFFFFFFF.
  data.u32(static_cast<uint32_t>(number));
  return record(swf::ActionPush, data.take());
}

Actions& Actions::pushConstant(uint8_t index) {
  BitWriter data;
  data.u8(8);
  data.u8(index);
  return record(swf::ActionPush, data.take());
}

Actions& Actions::gotoFrame2(bool play, std::optional<uint16_t> sceneBias) {
  BitWriter data;
  // Bit 0 means play, and bit 1 means a scene bias follows. The u16 bias is written only when bit
  // 1 is set.
  data.u8(static_cast<uint8_t>((play ? 0x01 : 0) | (sceneBias ? 0x02 : 0)));
  if (sceneBias) data.u16(*sceneBias);
  return record(swf::ActionGotoFrame2, data.take());
}

Actions& Actions::pushBool(bool value) { return record(swf::ActionPush, {5, static_cast<uint8_t>(value ? 1 : 0)}); }

Actions& Actions::pushNull() { return record(swf::ActionPush, {2}); }

Actions& Actions::pushUndefined() { return record(swf::ActionPush, {3}); }

Actions& Actions::pushRegister(uint8_t number) { return record(swf::ActionPush, {4, number}); }

Actions& Actions::getProperty(const std::string& target, int property) {
  // The target goes first so the property index is on top when GetProperty pops both.
  pushString(target);
  pushInteger(property);
  return plain(swf::ActionGetProperty);
}

Actions& Actions::jump(int16_t offset) {
  BitWriter data;
  // The cast keeps the two's complement bits, so a negative offset branches backward.
  data.u16(static_cast<uint16_t>(offset));
  return record(swf::ActionJump, data.take());
}

Actions& Actions::ifTrue(int16_t offset) {
  BitWriter data;
  data.u16(static_cast<uint16_t>(offset));
  return record(swf::ActionIf, data.take());
}

// The offset is the byte length of `skipped`, so a true value lands just past it. A one-byte stop
// gives offset 1.
Actions& Actions::unless(const Actions& skipped) { return ifTrue(skipped.size()).append(skipped); }

Actions& Actions::waitForFrame(uint16_t frame, uint8_t skipCount) {
  BitWriter data;
  data.u16(frame);
  data.u8(skipCount);
  return record(swf::ActionWaitForFrame, data.take());
}

Actions& Actions::waitForFrame2(uint8_t skipCount) { return record(swf::ActionWaitForFrame2, {skipCount}); }

Actions& Actions::defineFunction(const std::string& name, const std::vector<std::string>& params,
                                 const Actions& body) {
  BitWriter data;
  data.string(name);
  data.u16(static_cast<uint16_t>(params.size()));
  for (const auto& param : params) data.string(param);
  // The code size counts the body's records without End, and those records follow the header
  // directly.
  data.u16(static_cast<uint16_t>(body.records().size()));
  return record(swf::ActionDefineFunction, data.take()).append(body);
}

Actions& Actions::defineFunction2(const std::string& name, const std::vector<std::pair<uint8_t, std::string>>& params,
                                  uint8_t registerCount, uint16_t flags, const Actions& body) {
  BitWriter data;
  data.string(name);
  data.u16(static_cast<uint16_t>(params.size()));
  data.u8(registerCount);
  data.u16(flags);
  for (const auto& [reg, param] : params) {
    data.u8(reg);
    data.string(param);
  }
  data.u16(static_cast<uint16_t>(body.records().size()));
  return record(swf::ActionDefineFunction2, data.take()).append(body);
}

Actions& Actions::with(const Actions& body) {
  BitWriter data;
  data.u16(static_cast<uint16_t>(body.records().size()));
  return record(swf::ActionWith, data.take()).append(body);
}

Actions& Actions::tryCatch(const Actions& body, const Actions& catchBody, const Actions& finallyBody,
                           const std::string& catchName) {
  // An empty block counts as absent. Flag bit 0 marks a catch and bit 1 a finally. The three sizes
  // and catchName are written either way.
  const bool hasCatch = !catchBody.records().empty();
  const bool hasFinally = !finallyBody.records().empty();
  BitWriter data;
  data.u8(static_cast<uint8_t>((hasCatch ? 0x01 : 0) | (hasFinally ? 0x02 : 0)));
  data.u16(static_cast<uint16_t>(body.records().size()));
  data.u16(static_cast<uint16_t>(catchBody.records().size()));
  data.u16(static_cast<uint16_t>(finallyBody.records().size()));
  data.string(catchName);
  return record(swf::ActionTry, data.take()).append(body).append(catchBody).append(finallyBody);
}

Actions& Actions::append(const Actions& more) {
  // Copying first matters when `more` is *this. Inserting a vector's own range into itself is
  // undefined behaviour, while with the copy a.append(a) simply doubles the records.
  const std::vector<uint8_t> records = more.bytes_;  // `more` may be this very block
  bytes_.insert(bytes_.end(), records.begin(), records.end());
  return *this;
}

std::vector<uint8_t> Actions::body() const {
  // A copy is returned, so body() can be called repeatedly and more records can still be appended
  // afterwards.
  std::vector<uint8_t> bytes = bytes_;
  bytes.push_back(swf::ActionEnd);
  return bytes;
}

ButtonBuilder& ButtonBuilder::record(uint8_t states, uint16_t characterId, uint16_t depth, const swf::Matrix& matrix,
                                     const swf::ColorTransform& color) {
  // Records start with no filters and blend mode 0, so nothing extra is written unless look() is
  // called.
  records_.push_back(Record{states, characterId, depth, matrix, color, {}, 0});
  return *this;
}

ButtonBuilder& ButtonBuilder::look(std::vector<swf::Filter> filters, uint8_t blendMode) {
  // With no record yet, the call does nothing.
  if (records_.empty()) return *this;
  records_.back().filters = std::move(filters);
  records_.back().blendMode = blendMode;
  return *this;
}

ButtonBuilder& ButtonBuilder::trackAsMenu(bool menu) {
  trackAsMenu_ = menu;
  return *this;
}

ButtonBuilder& ButtonBuilder::on(uint16_t conditions, const Actions& actions) {
  actions_.emplace_back(conditions, actions);
  return *this;
}

std::vector<uint8_t> ButtonBuilder::body(uint16_t buttonId) const {
  BitWriter out;
  out.u16(buttonId);
  if (version_ >= 2) out.u8(trackAsMenu_ ? 1 : 0);
  BitWriter records;
  for (const Record& record : records_) {
    const bool withFilters = version_ >= 2 && !record.filters.empty();
    const bool withBlend = version_ >= 2 && record.blendMode != 0;
    // The state bits are combined with 0x10 when a filter list follows and 0x20 when a blend mode
    // follows. A version 1 button never sets either.
    records.u8(uint8_t(record.states | (withFilters ? 0x10 : 0) | (withBlend ? 0x20 : 0)));
    records.u16(record.characterId);
    records.u16(record.depth);
    WriteMatrix(records, record.matrix);
    // Only version 2 records carry a colour transform; a version 1 button gets one from
    // ButtonCxformBody.
    if (version_ >= 2) WriteColorTransform(records, record.color, true);
    if (withFilters) records.bytes(FilterListBytes(record.filters));
    if (withBlend) records.u8(record.blendMode);
  }
  // A zero byte, a record with no state bits, ends the record list.
  records.u8(0);
  const std::vector<uint8_t> recordBytes = records.take();
  if (version_ < 2) {
    out.bytes(recordBytes);
    // One block: the actions of every condition, in order.
    for (const auto& entry : actions_) out.bytes(entry.second.records());
    out.u8(swf::ActionEnd);
    return out.take();
  }
  // The offset to the first condition counts from the offset field itself.
  out.u16(actions_.empty() ? 0 : static_cast<uint16_t>(2 + recordBytes.size()));
  out.bytes(recordBytes);
  for (size_t i = 0; i < actions_.size(); ++i) {
    const auto& [conditions, actions] = actions_[i];
    const std::vector<uint8_t> block = actions.body();
    const bool last = i + 1 == actions_.size();
    // Each entry's offset to the next covers its own 4 bytes of offset and conditions plus its
    // block with End. A block of stop and End gives 4 + 2 = 6. The last entry gets 0.
    out.u16(last ? 0 : static_cast<uint16_t>(4 + block.size()));
    out.u8(static_cast<uint8_t>(conditions & 0xFF));
    out.u8(static_cast<uint8_t>(conditions >> 8));  // the key in the upper seven bits
    out.bytes(block);
  }
  return out.take();
}

std::vector<uint8_t> ButtonCxformBody(uint16_t buttonId, const std::vector<swf::ColorTransform>& transforms) {
  BitWriter out;
  out.u16(buttonId);
  // Transforms are written without alpha and with no count, so they pair with the button's records
  // by order alone.
  for (const auto& transform : transforms) WriteColorTransform(out, transform, false);
  return out.take();
}

}  // namespace swf::writer
