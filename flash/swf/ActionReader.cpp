/*
 * Parses action records into typed ActionRecords. ReadActions walks the records: codes below 0x80
 * have no data, the others a 16-bit length whose body is cut out as a sub-reader for decode, which
 * dispatches on the code to readers for pushes, functions and Try. A body that decodes cleanly
 * becomes its typed action and may extend bodiesEnd; one that fails becomes an OtherAction. The
 * bytes read are then copied into a shared buffer.
 */
#include "flash/swf/ActionReader.h"

#include <algorithm>
#include <bit>
#include <optional>

namespace swf {

namespace {

// Push value types as the format numbers them.
enum PushType : uint8_t {
  PushString = 0,
  PushFloat = 1,
  PushNull = 2,
  PushUndefined = 3,
  PushRegister = 4,
  PushBoolean = 5,
  PushDouble = 6,
  PushInteger = 7,
  PushConstant8 = 8,
  PushConstant16 = 9,
};

// Reads a type byte, then the value it announces; an unknown type returns false and makes the
// whole Push undecodable, since the values after it cannot be found.
bool readPushedValue(BitReader& in, PushedValue& value) {
  using Kind = PushedValue::Kind;
  switch (in.u8()) {
    case PushString:
      value.kind = Kind::String;
      value.text = in.string();
      return true;
    case PushFloat:
      value.kind = Kind::Number;
      value.number = std::bit_cast<float>(in.u32());
      return true;
    case PushDouble: {
      // Two little-endian words, the high word first.
      const uint64_t high = in.u32();
      const uint64_t low = in.u32();
      value.kind = Kind::Number;
      value.number = std::bit_cast<double>((high << 32) | low);
      return true;
    }
    case PushInteger:
      value.kind = Kind::Number;
      value.number = static_cast<int32_t>(in.u32());
      return true;
    case PushConstant8:
      value.kind = Kind::Constant;
      value.constant = in.u8();
      return true;
    case PushConstant16:
      value.kind = Kind::Constant;
      value.constant = in.u16();
      return true;
    case PushBoolean:
      value.kind = Kind::Boolean;
      value.boolean = in.u8() != 0;
      return true;
    case PushRegister:
      value.kind = Kind::Register;
      value.reg = in.u8();
      return true;
    case PushNull:
      value.kind = Kind::Null;
      return true;
    case PushUndefined:
      value.kind = Kind::Undefined;
      return true;
    default:
      return false;  // an unknown type: its size is unknown too
  }
}

// Parameter names, each as long as at least its terminator.
std::vector<std::string> readNames(BitReader& body, size_t count) {
  std::vector<std::string> names;
  // The reserve is capped by the bytes left, as each name takes at least one; a count of 65535 in
  // a 10-byte body reserves 10.
  names.reserve(std::min(count, body.remaining()));
  // A count larger than the names present ends in a string read with no terminator, which sets the
  // error flag, so ReadActions keeps an OtherAction.
  for (size_t i = 0; i < count && body.ok(); ++i) names.push_back(body.string());
  return names;
}

DefineFunction2Action readFunction2(BitReader& body) {
  DefineFunction2Action action;
  action.name = body.string();
  const size_t count = body.u16();
  action.registerCount = body.u8();
  action.flags = body.u16();
  // Each parameter takes at least its register and its name's terminator.
  action.params.reserve(std::min(count, body.remaining() / 2));
  for (size_t i = 0; i < count && body.ok(); ++i) {
    DefineFunction2Action::Param param;
    param.reg = body.u8();
    param.name = body.string();
    action.params.push_back(std::move(param));
  }
  action.codeSize = body.u16();
  return action;
}

TryAction readTry(BitReader& body) {
  const uint8_t flags = body.u8();
  TryAction action;
  action.hasCatch = flags & 0x01;
  action.hasFinally = flags & 0x02;
  action.catchInRegister = flags & 0x04;
  action.trySize = body.u16();
  action.catchSize = body.u16();
  action.finallySize = body.u16();
  // Exactly one of the register and the name is read, chosen by flag 0x04; the other keeps its
  // default.
  if (action.catchInRegister) {
    action.catchRegister = body.u8();
  } else {
    action.catchName = body.string();
  }
  return action;
}

std::optional<Action> decode(uint8_t code, BitReader& body) {
  switch (code) {
    case ActionGotoFrame:
      return GotoFrameAction{body.u16()};
    case ActionGetUrl: {
      GetUrlAction action;
      action.url = body.string();
      action.target = body.string();
      return action;
    }
    case ActionSetTarget:
      return SetTargetAction{body.string()};
    case ActionGoToLabel:
      return GoToLabelAction{body.string()};
    case ActionConstantPool: {
      const size_t count = body.u16();
      return ConstantPoolAction{readNames(body, count)};
    }
    case ActionPush: {
      PushAction action;
      while (!body.atEnd()) {
        PushedValue value;
        if (!readPushedValue(body, value)) return std::nullopt;
        action.values.push_back(std::move(value));
      }
      return action;
    }
    case ActionGotoFrame2: {
      const uint8_t flags = body.u8();
      GotoFrame2Action action;
      action.play = flags & 0x01;
      if (flags & 0x02) action.sceneBias = body.u16();
      return action;
    }
    case ActionJump:
      return JumpAction{static_cast<int16_t>(body.u16())};
    case ActionIf:
      return IfAction{static_cast<int16_t>(body.u16())};
    case ActionWaitForFrame: {
      WaitForFrameAction action;
      action.frame = body.u16();
      action.skipCount = body.u8();
      return action;
    }
    case ActionWaitForFrame2:
      return WaitForFrame2Action{body.u8()};
    case ActionDefineFunction: {
      DefineFunctionAction action;
      action.name = body.string();
      const size_t count = body.u16();
      action.params = readNames(body, count);
      action.codeSize = body.u16();
      return action;
    }
    case ActionDefineFunction2:
      return readFunction2(body);
    case ActionWith:
      return WithAction{body.u16()};
    case ActionTry:
      return readTry(body);
    default:
      // Codes with no record here give nullopt, and ReadActions stores them as OtherAction with
      // their length.
      return std::nullopt;
  }
}

}  // namespace

ActionBlock ReadActions(BitReader& in) {
  ActionBlock block;
  const size_t start = in.position();
  const auto here = [&] { return static_cast<uint32_t>(in.position() - start); };
  // Where the furthest body declared so far ends: an End before it ends only
  // that body, and is kept as a record.
  uint64_t bodiesEnd = 0;
  while (true) {
    const uint32_t offset = here();
    if (in.atEnd()) {
      block.truncated = true;  // no End before the data ran out
      break;
    }
    const uint8_t code = in.u8();
    // An End counts only at or past bodiesEnd: a DefineFunction record ending at 20 with codeSize
    // 30 sets it to 50, so an End at 45 is kept as a PlainAction.
    if (code == ActionEnd && offset >= bodiesEnd) break;
    if (code < 0x80) {
      block.actions.push_back({offset, here(), PlainAction{code}});
      continue;
    }
    // With fewer than two bytes for the length, the rest is skipped so the copied code still
    // covers every byte of the data.
    if (in.remaining() < 2) {
      block.truncated = true;
      in.skip(in.remaining());
      break;
    }
    const uint16_t length = in.u16();
    if (length > in.remaining()) {
      block.truncated = true;
      in.skip(in.remaining());
      break;
    }
    // sub advances the outer reader by the whole length, so the next record is found however much
    // of the body decode reads, and decode cannot read past it.
    BitReader body = in.sub(length);
    std::optional<Action> action = decode(code, body);
    // body.ok() is false after any read past the body, so partial data never yields a typed
    // action.
    if (action && body.ok()) {
      // Summed in 64 bits so a record end plus a Try's three sizes cannot wrap.
      bodiesEnd = std::max<uint64_t>(bodiesEnd, uint64_t{here()} + BodySize(*action));
      block.actions.push_back({offset, here(), std::move(*action)});
    } else {
      block.actions.push_back({offset, here(), OtherAction{code, length}});
    }
  }
  // The copy includes the End and any bytes skipped after a truncation.
  const std::span<const uint8_t> read = in.data().subspan(start, in.position() - start);
  block.code = std::make_shared<const std::vector<uint8_t>>(read.begin(), read.end());
  return block;
}

}  // namespace swf
