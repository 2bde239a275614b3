// The names GetVariable, SetVariable, DefineLocal and Delete2 take may be
// paths: "/a/b" names a clip, "a.b", "a:b", "/a:b" and "_root.a.b" name a
// member. The grammar is the player's own and forgiving in odd ways:
// - a part of a dotted path (all but what follows the last '.' or ':') is
//   looked up as a child clip first, then as a member;
// - once a '/' or a ".." has been met, '.' no longer separates parts;
// - a ':' that starts a part is skipped, and one before a '/' is a letter;
// - a part ends after 127 characters, and the next one starts right there.
#include "flash/avm1/Activation.h"
#include "flash/avm1/ClipObject.h"

namespace avm1 {

namespace {

constexpr size_t kLongestPathPart = 127;

StageClip* LiveClip(Activation& activation, Object* object) {
  auto* clip = dynamic_cast<ClipObject*>(object);
  return clip ? clip->resolve(activation) : nullptr;
}

}  // namespace

Activation::VariablePath Activation::resolveVariablePath(std::string_view name, bool toRead) {
  const size_t split = name.find_last_of(".:");
  if (split == std::string_view::npos) {
    if (name.find('/') != std::string_view::npos) {
      if (Object* clip = slashPathClip(name)) return {VariablePath::Clip, clip, {}};
    }
    return {VariablePath::Plain, nullptr, {}};
  }
  const std::string_view member = name.substr(split + 1);
  if (split == 0) return {VariablePath::Nothing, nullptr, member};
  // Tried from each scope in turn, as the first one may hold a different
  // "a"; a read looks on while the object found lacks the member.
  for (Scope* scope = scope_; scope; scope = scope->parent()) {
    Object* start = scope->kind() == ScopeKind::Target ? liveTimeline(scope->object()) : scope->object();
    Object* holder = pathObject(start, name, split);
    if (holder && (!toRead || hasProperty(holder, member))) return {VariablePath::Member, holder, member};
    if (name[0] == '/') break;  // from the root whatever the scope
  }
  return {VariablePath::Nothing, nullptr, member};
}

// The clip a path of slashes alone ("a/b", "/a/", "/") leads to from the target.
Object* Activation::slashPathClip(std::string_view path) {
  StageClip* clip = targetClip();
  if (!clip) return nullptr;
  size_t pos = 0;
  if (path[0] == '/') {
    clip = clip->scriptRoot();
    pos = 1;
  }
  Object* at = clip->object();
  while (pos < path.size()) {
    const size_t slash = std::min(path.find('/', pos), path.size());
    if (slash == pos) return nullptr;  // "a//b"
    at = pathStep(at, path.substr(pos, slash - pos));
    if (!LiveClip(*this, at)) return nullptr;
    pos = slash + 1;
  }
  return at;
}

// The object the first `end` characters of `text` lead to from `at`; null
// when a part is missing. The character just past `end` may still be read, as the
// player reads it, to tell a ":/" apart.
Object* Activation::pathObject(Object* at, std::string_view text, size_t end) {
  size_t pos = 0;
  bool dotSeparates = true;
  if (text[0] == '/') {
    StageClip* clip = targetClip();
    if (!clip) return nullptr;
    at = clip->scriptRoot()->object();
    pos = 1;
    dotSeparates = false;
  }
  while (at && pos < end) {
    size_t start = pos;
    for (; pos < end; ++pos) {
      const char c = text[pos];
      if (dotSeparates && c == '.') {
        if (end - pos >= 2 && text[pos + 1] == '.') {
          dotSeparates = false;
          continue;
        }
      } else if (c == ':') {
        if (pos + 1 < text.size() && text[pos + 1] == '/') continue;
        if (pos == start) {
          ++start;
          continue;
        }
      } else if (c == '/') {
        dotSeparates = false;
      } else if (pos - start < kLongestPathPart) {
        continue;
      }
      break;
    }
    const std::string_view part = text.substr(start, pos - start);
    at = part == ".." ? pathParent(at) : pathStep(at, part);
    if (pos - start < kLongestPathPart) ++pos;  // past the separator
  }
  return at;
}

// One part of a path from `at`: in a clip a child of that name comes before
// a variable. _root, _levelN and the like answer from anywhere.
Object* Activation::pathStep(Object* at, std::string_view name) {
  if (SameName(name, "this", caseSensitive())) return at;
  if (StageClip* clip = LiveClip(*this, at)) {
    if (StageClip* child = clip->childClip(name, caseSensitive())) return child->object();
  }
  Value next;
  if (!getMember(at, name, next) && !name.empty() && name[0] == '_') {
    bool found = false;
    next = findVariable(name, found);
  }
  return next.object();
}

Object* Activation::pathParent(Object* at) {
  StageClip* clip = LiveClip(*this, at);
  StageClip* parent = clip ? clip->parentClip() : nullptr;
  return parent ? parent->object() : nullptr;
}

}  // namespace avm1
