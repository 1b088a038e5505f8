// Whole-text parsing: generic values and documents that keep the byte spans.

#include "json/document.hpp"

#include <set>

#include "json/generic_number.hpp"
#include "json/messages.hpp"

namespace zuv::json {
namespace {

// Turns a whole text into a span-keeping tree or a plain nlohmann value, in both cases by driving
// one Reader over the value and then calling finish(). build fills a node in place by its kind and
// calls itself for elements and member values, so spans are taken on the way down and closed on
// the way back. Its false carries no reason: the error stays in the Reader, where parse_document
// fetches it. parse_value goes straight to the generic value without a tree, while to_nlohmann
// folds a finished tree into one.
bool build(Reader& r, Node& node) {
    Kind kind;
    if (!r.peek(kind))
        return false;
    node.kind = kind;
    node.span.begin = r.offset();
    switch (kind) {
    case Kind::null:
        if (!r.read_null())
            return false;
        break;
    case Kind::boolean:
        if (!r.read_bool(node.boolean))
            return false;
        break;
    case Kind::number:
        if (!r.read_number(node.number))
            return false;
        // The literal is copied into the node's own string before the one in the number is
        // cleared; the order matters. to_nlohmann later hands generic_number this number with an
        // empty literal.
        node.literal.assign(node.number.literal);
        node.number.literal = {};
        break;
    case Kind::string:
        if (!r.read_string(node.string))
            return false;
        break;
    case Kind::array:
        if (!r.read_elements([&] { return build(r, node.elements.emplace_back()); }))
            return false;
        break;
    case Kind::object: {
        std::set<std::string, std::less<>> keys;
        const auto member = [&](std::string_view key) {
            // Keys are collected only in strict mode; in relaxed mode the test stops at its first
            // half and repeated keys all become members.
            if (!r.is_relaxed() && !keys.emplace(key).second)
                return r.fail_at(r.last_key_span().end, duplicate_field(key));
            // This reference stays valid through the nested build, which grows only the vectors
            // inside m.value and not node.members.
            Member& m = node.members.emplace_back();
            m.key.assign(key);
            m.key_span = r.last_key_span();
            if (!build(r, m.value))
                return false;
            m.span = {m.key_span.begin, m.value.span.end};
            return true;
        };
        // The comma after a member is seen by the next step of the loop; note it there.
        if (!r.begin_object())
            return false;
        std::string_view key;
        for (;;) {
            const Step step = r.next_member(key);
            if (step == Step::failed)
                return false;
            // This runs before the test for the end, so a trailing comma is kept too: in {"a":1,}
            // the second step ends the object and the comma still goes to "a". On the first step
            // there is no member to give one to.
            if (!node.members.empty() && r.last_comma())
                node.members.back().comma = r.last_comma();
            if (step == Step::end)
                break;
            if (!member(key))
                return false;
        }
        break;
    }
    }
    node.span.end = r.offset();
    return true;
}

} // namespace

const Member* Node::find(std::string_view key) const {
    for (auto it = members.rbegin(); it != members.rend(); ++it)
        if (it->key == key)
            return &*it;
    return nullptr;
}

Member* Node::find(std::string_view key) {
    return const_cast<Member*>(static_cast<const Node*>(this)->find(key));
}

std::expected<Document, Error> parse_document(std::string_view text, ParseOptions options) {
    Reader reader(text, options);
    Document doc;
    if (reader.is_relaxed() && reader.at_end()) {
        doc.comments = reader.comments();
        return doc;
    }
    if (reader.failed())
        return std::unexpected(reader.error());
    Node root;
    if (!build(reader, root) || !reader.finish())
        return std::unexpected(reader.error());
    doc.root = std::move(root);
    // Read after finish(), which goes on past the value, so comments behind the value are
    // included.
    doc.comments = reader.comments();
    return doc;
}

std::expected<nlohmann::json, Error> parse_value(std::string_view text, ParseOptions options,
                                                 RepeatedKeys repeated) {
    Reader reader(text, options);
    if (reader.is_relaxed() && reader.at_end())
        return nlohmann::json(nlohmann::json::value_t::discarded);
    if (reader.failed())
        return std::unexpected(reader.error());
    nlohmann::json value;
    if (!reader.read_value(value, repeated) || !reader.finish())
        return std::unexpected(reader.error());
    return value;
}

nlohmann::json to_nlohmann(const Node& node) {
    switch (node.kind) {
    case Kind::null:
        return nullptr;
    case Kind::boolean:
        return node.boolean;
    case Kind::number:
        return generic_number(node.number);
    case Kind::string:
        return node.string;
    case Kind::array: {
        nlohmann::json out = nlohmann::json::array();
        for (const Node& e : node.elements)
            out.push_back(to_nlohmann(e));
        return out;
    }
    case Kind::object: {
        nlohmann::json out = nlohmann::json::object();
        for (const Member& m : node.members)
            out[m.key] = to_nlohmann(m.value);
        return out;
    }
    }
    return nullptr;
}

} // namespace zuv::json
