// Reading a text's outline along a path: the objects on the path kept, the rest skipped.

#include "json/edit/jsonc_outline.hpp"

namespace zuv::json {
namespace {

// Reads the object that begins here into out[level], and the object of path[level] (the last
// member of that name, when it is an object) into the levels after it.
bool read_object(Reader& reader, const KeyPath& path, std::size_t level,
                 std::vector<OutlineObject>& out) {
    OutlineObject object;
    object.span.begin = reader.offset();
    std::vector<OutlineObject> deeper;
    if (!reader.begin_object()) {
        return false;
    }
    std::string_view key;
    for (;;) {
        const Step step = reader.next_member(key);
        if (step == Step::failed) {
            return false;
        }
        if (!object.members.empty() && reader.last_comma()) {
            object.members.back().comma = reader.last_comma();
        }
        if (step == Step::end) {
            break;
        }
        OutlineMember& member = object.members.emplace_back();
        member.key.assign(key);
        member.key_span = reader.last_key_span();
        if (!reader.peek(member.kind)) {
            return false;
        }
        member.value.begin = reader.offset();
        const bool on_path = level < path.size() && member.key == path[level];
        if (on_path && member.kind == Kind::object) {
            std::vector<OutlineObject> sub;
            if (!read_object(reader, path, level + 1, sub)) {
                return false;
            }
            deeper = std::move(sub);
        } else {
            if (on_path) {
                deeper.clear(); // the last of the name is what counts, and it is no object
            }
            if (!reader.skip_value()) {
                return false;
            }
        }
        member.value.end = reader.offset();
    }
    object.span.end = reader.offset();
    out.push_back(std::move(object));
    for (OutlineObject& sub : deeper) {
        out.push_back(std::move(sub));
    }
    return true;
}

} // namespace

const OutlineMember* OutlineObject::find(std::string_view key) const {
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        if (it->key == key) {
            return &*it;
        }
    }
    return nullptr;
}

std::expected<Outline, Error> read_outline(std::string_view text, ParseOptions options,
                                           const KeyPath& path) {
    Reader reader(text, options);
    Outline outline;
    if (reader.is_relaxed() && reader.at_end()) {
        return outline;
    }
    Kind kind;
    if (reader.failed() || !reader.peek(kind)) {
        return std::unexpected(reader.error());
    }
    outline.root = kind;
    outline.root_span.begin = reader.offset();
    const bool read =
        kind == Kind::object ? read_object(reader, path, 0, outline.objects) : reader.skip_value();
    outline.root_span.end = reader.offset();
    if (!read || !reader.finish()) {
        return std::unexpected(reader.error());
    }
    return outline;
}

} // namespace zuv::json
