// XML, XMLNode and LoadVars as scripts use them: the tree behind
// childNodes and the sibling links, the markup toString writes back, and
// LoadVars' name=value pairs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flash/avm1/Activation.h"
#include "flash/avm1/Runtime.h"

namespace {

using avm1::Value;

// Wraps one Runtime and one Activation over the global scope so a test can construct, call and
// read members the way a script would. The members are declared host, runtime, act, so each is
// built after what it takes in the initializer list.
class Film {
 public:
  // Natives run inside a run, which gives them their budget of work.
  explicit Film(int version = 8) : runtime(version, host), act(runtime, GlobalScope(runtime)) { runtime.beginRun(); }
  // Copying is deleted so each beginRun from the constructor is matched by exactly one endRun
  // here.
  ~Film() { runtime.endRun(); }
  Film(const Film&) = delete;
  Film& operator=(const Film&) = delete;

  // Static because it is called from the initializer list before `act` exists; `runtime` is
  // already built there, being declared earlier. The scope has no parent and looks names up on the
  // global object.
  static avm1::Activation::Setup GlobalScope(avm1::Runtime& runtime) {
    avm1::Activation::Setup setup;
    setup.scope = runtime.heap().make<avm1::Scope>(nullptr, runtime.global(), avm1::ScopeKind::Global);
    return setup;
  }

  // Fetches the class from the global object by name and constructs it with `args`, as `new
  // className(args)` would in a script.
  Value make(const char* className, std::vector<Value> args = {}) {
    return act.construct(act.getMember(Value(runtime.global()), className), args);
  }
  Value call(const Value& object, const char* method, std::vector<Value> args = {}) {
    return act.callMethod(object, method, args);
  }
  Value get(const Value& object, const char* name) { return act.getMember(object, name); }
  std::string text(const Value& value) { return act.toString(value); }
  // The names of a node's children, as childNodes lists them.
  std::string childNames(const Value& node) {
    const Value children = get(node, "childNodes");
    std::string names;
    const int count = static_cast<int>(act.toNumber(get(children, "length")));
    // Children are read through string keys "0", "1" and so on, as a script indexes an array. Each
    // name is followed by a space, so r's three children give "a b c ".
    for (int i = 0; i < count; ++i) names += text(get(get(children, std::to_string(i).c_str()), "nodeName")) + " ";
    return names;
  }

  avm1::Host host;
  avm1::Runtime runtime;
  avm1::Activation act;
};

TEST(Avm1XmlClass, ChildNodesAndSiblingsFollowTheTree) {
  Film film;
  // The text holds two top-level elements, so the document's firstChild is r and its lastChild is
  // s.
  const Value xml = film.make("XML", {Value("<r><a/><b/><c/></r><s/>")});
  const Value r = film.get(xml, "firstChild");
  const Value s = film.get(xml, "lastChild");
  const Value a = film.get(r, "firstChild");
  const Value b = film.get(a, "nextSibling");
  EXPECT_EQ(film.childNames(r), "a b c ");
  EXPECT_TRUE(film.get(b, "previousSibling").strictEquals(a));
  EXPECT_TRUE(film.get(a, "previousSibling").isNull());

  film.call(s, "appendChild", {a});  // moves a out of r
  EXPECT_EQ(film.childNames(r), "b c ");
  EXPECT_TRUE(film.get(a, "parentNode").strictEquals(s));

  film.call(r, "insertBefore", {a, b});
  EXPECT_EQ(film.childNames(r), "a b c ");
  film.call(r, "appendChild", {a});  // already r's child: stays first
  EXPECT_EQ(film.childNames(r), "a b c ");

  // The toString below shows the tree unchanged, so the refused append leaves a where it was.
  film.call(a, "appendChild", {r});  // r would hold itself
  EXPECT_EQ(film.text(xml), "<r><a /><b /><c /></r><s />");

  film.call(b, "removeNode");
  EXPECT_EQ(film.childNames(r), "a c ");
  EXPECT_TRUE(film.get(b, "parentNode").isNull());
  // cloneNode(true) copies the whole subtree; cloneNode(false) copies only the node itself, which
  // is written as an empty element.
  EXPECT_EQ(film.text(film.call(r, "cloneNode", {Value(true)})), "<r><a /><c /></r>");
  EXPECT_EQ(film.text(film.call(r, "cloneNode", {Value(false)})), "<r />");
}

TEST(Avm1XmlClass, WritesMarkupWithThePlayersEscaping) {
  Film film;
  const Value xml =
      film.make("XML", {Value("<?xml v?><!DOCTYPE d><a y='&lt;&quot;' x=\"'\">&amp;'&#65;<![CDATA[<&>]]></a>")});
  EXPECT_EQ(film.text(film.get(xml, "status")), "0");
  // Single-quoted attributes come back double-quoted and an apostrophe becomes &apos;. &#65; is
  // stored as the letter A, and CDATA content is written as escaped text. The declaration and
  // doctype are kept as they were read.
  EXPECT_EQ(film.text(xml), "<?xml v?><!DOCTYPE d><a y=\"&lt;&quot;\" x=\"&apos;\">&amp;&apos;A&lt;&amp;&gt;</a>");

  // The qualified name "p:q" is split at the colon into prefix "p" and localName "q".
  const Value element = film.call(xml, "createElement", {Value("p:q")});
  EXPECT_EQ(film.text(film.get(element, "prefix")), "p");
  EXPECT_EQ(film.text(film.get(element, "localName")), "q");
  film.call(film.get(xml, "firstChild"), "appendChild", {element});
  film.call(film.get(xml, "firstChild"), "appendChild", {film.call(xml, "createTextNode", {Value("<\"x\">")})});
  EXPECT_EQ(film.text(film.get(xml, "firstChild")),
            "<a y=\"&lt;&quot;\" x=\"&apos;\">&amp;&apos;A&lt;&amp;&gt;<p:q />&lt;&quot;x&quot;&gt;</a>");

  // parseXML replaces the tree. b is never closed, so status is -9, the same status the reader
  // gives an unclosed element. What was read is kept, with b written as an empty element.
  film.call(xml, "parseXML", {Value("<a><b></a>")});
  EXPECT_EQ(film.text(film.get(xml, "status")), "-9");
  EXPECT_EQ(film.text(xml), "<a><b /></a>");
}

TEST(Avm1XmlClass, FindsNamespacesUpTheTree) {
  Film film;
  // xmlns='d' sets r's default namespace and xmlns:p binds p. a resolves its prefix p to ns-p,
  // while unprefixed b takes the default d found on r.
  const Value xml = film.make("XML", {Value("<r xmlns='d' xmlns:p='ns-p'><p:a><b/></p:a></r>")});
  const Value a = film.get(film.get(xml, "firstChild"), "firstChild");
  const Value b = film.get(a, "firstChild");
  EXPECT_EQ(film.text(film.get(a, "namespaceURI")), "ns-p");
  EXPECT_EQ(film.text(film.get(b, "namespaceURI")), "d");
  EXPECT_EQ(film.text(film.call(b, "getNamespaceForPrefix", {Value("p")})), "ns-p");
  EXPECT_EQ(film.text(film.call(b, "getPrefixForNamespace", {Value("ns-p")})), "p");
  EXPECT_TRUE(film.call(b, "getNamespaceForPrefix", {Value("none")}).isNull());
}

// Deep documents are written and copied without recursion.
TEST(Avm1XmlClass, HandlesDeepDocuments) {
  Film film;
  std::string deep;
  // 100000 unclosed <a> tags nest each inside the last, so status is -9. Equal text lengths show
  // the clone copied every level.
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  const Value xml = film.make("XML", {Value(deep)});
  const Value clone = film.call(xml, "cloneNode", {Value(true)});
  EXPECT_EQ(film.text(xml).size(), film.text(clone).size());
  EXPECT_EQ(film.text(film.get(xml, "status")), "-9");
}

// What loading hands over goes through the default onData: parsed or
// decoded, and `loaded` set; a failed load (undefined) changes nothing else.
TEST(Avm1XmlClass, DefaultOnDataParsesWhatArrives) {
  Film film;
  const Value xml = film.make("XML");
  film.call(xml, "onData", {Value()});
  EXPECT_EQ(film.text(xml), "");
  EXPECT_TRUE(film.get(xml, "loaded").isUndefined());
  film.call(xml, "onData", {Value("<a b='c'/>")});
  EXPECT_EQ(film.text(xml), "<a b=\"c\" />");
  EXPECT_TRUE(film.get(xml, "loaded").strictEquals(Value(true)));

  const Value vars = film.make("LoadVars");
  film.call(vars, "onData", {Value("x=1")});
  EXPECT_EQ(film.text(film.get(vars, "x")), "1");
  EXPECT_TRUE(film.get(vars, "loaded").strictEquals(Value(true)));
  EXPECT_EQ(film.text(film.call(vars, "toString")), "x=1");
}

TEST(Avm1LoadVars, DecodesAndEncodesPairs) {
  Film film;
  const Value vars = film.make("LoadVars");
  EXPECT_TRUE(film.call(vars, "decode").strictEquals(Value(false)));
  // Traced: "b+c" gives "b c"; "flag" with no '=' gets an empty value; "%26=%3D%20" gives the name
  // "&" and the value "= ". The empty-named "=lost" appears nowhere in toString.
  film.call(vars, "decode", {Value("a=b+c&flag&=lost&%26=%3D%20")});
  EXPECT_EQ(film.text(film.get(vars, "a")), "b c");
  EXPECT_EQ(film.text(film.get(vars, "flag")), "");
  EXPECT_EQ(film.text(film.get(vars, "&")), "= ");
  // Pairs come back in the reverse of their decoded order. &, = and space are percent-encoded,
  // with space as %20 rather than +.
  EXPECT_EQ(film.text(film.call(vars, "toString")), "%26=%3D%20&flag=&a=b%20c");
}

}  // namespace
