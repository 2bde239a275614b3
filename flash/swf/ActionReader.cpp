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
    case PushRegister:
    case PushBoolean:
      in.u8();
      return true;
    case PushNull:
    case PushUndefined:
      return true;
    default:
      return false;  // an unknown type: its size is unknown too
  }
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
      ConstantPoolAction action;
      // Each constant takes at least its terminator.
      action.constants.reserve(std::min(count, body.remaining()));
      for (size_t i = 0; i < count && body.ok(); ++i) action.constants.push_back(body.string());
      return action;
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
    default:
      return std::nullopt;
  }
}

}  // namespace

ActionBlock ReadActions(BitReader& in) {
  ActionBlock block;
  const size_t start = in.position();
  while (true) {
    const auto offset = static_cast<uint32_t>(in.position() - start);
    if (in.atEnd()) {
      block.truncated = true;  // no End before the data ran out
      break;
    }
    const uint8_t code = in.u8();
    if (code == ActionEnd) break;
    if (code < 0x80) {
      block.actions.push_back({offset, PlainAction{code}});
      continue;
    }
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
    BitReader body = in.sub(length);
    std::optional<Action> action = decode(code, body);
    if (action && body.ok()) {
      block.actions.push_back({offset, std::move(*action)});
    } else {
      block.actions.push_back({offset, OtherAction{code, length}});
    }
  }
  const std::span<const uint8_t> read = in.data().subspan(start, in.position() - start);
  block.code = std::make_shared<const std::vector<uint8_t>>(read.begin(), read.end());
  return block;
}

}  // namespace swf
