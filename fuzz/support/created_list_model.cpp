/*
 * Reads a list from JSON in one pass, writes one back with its keys in a fixed order, and compares
 * paths by their components. While reading, a callback gets each key and must consume its value or
 * fail. Lists are filled in place as the reader advances, so a failure can leave them half built;
 * the outermost function then drops the whole result.
 */
#include "support/created_list_model.hpp"

#include "json/reader.hpp"
#include "json/writer.hpp"

namespace zuv::fuzz {
namespace {

// The text is added empty and then read into, so a failed read leaves an extra entry behind. That
// does no harm, because read_model_list returns a fresh empty list on failure.
bool read_texts(json::Reader& reader, std::vector<std::string>& texts) {
    return reader.read_elements([&] { return reader.read_string(texts.emplace_back()); });
}

bool read_entry(json::Reader& reader, ModelFile& file) {
    // The flags are needed to notice repeats: after a null, `before` looks just as it does when
    // its key has not come yet.
    bool path_seen = false;
    bool before_seen = false;
    const bool read = reader.read_members([&](std::string_view key) {
        if (key == "path") {
            if (path_seen) {
                return reader.fail("repeated path");
            }
            path_seen = true;
            return reader.read_string(file.path);
        }
        if (key == "before") {
            if (before_seen) {
                return reader.fail("repeated before");
            }
            before_seen = true;
            // Null and a text take different reader calls, so the kind is looked at before
            // anything is consumed.
            json::Kind kind;
            if (!reader.peek(kind)) {
                return false;
            }
            if (kind == json::Kind::null) {
                file.before.reset();
                return reader.read_null();
            }
            return reader.read_string(file.before.emplace());
        }
        return reader.skip_value();
    });
    // An entry must have a path, while a missing `before` counts as null. One entry such as
    // {"before":"x"} therefore turns the whole list into the empty one.
    return read && path_seen;
}

// The names are views into `path`, which must outlive them. "./a//b/." gives ".", "a", "b" with
// rooted false, and "/./a" gives "a" with rooted true.
std::vector<std::string_view> components(std::string_view path, bool& rooted) {
    const auto separator = [](char c) { return c == '/' || c == '\\'; };
    rooted = !path.empty() && separator(path.front());
    std::vector<std::string_view> names;
    std::size_t i = 0;
    while (i < path.size()) {
        while (i < path.size() && separator(path[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < path.size() && !separator(path[i])) {
            ++i;
        }
        const std::string_view name = path.substr(start, i - start);
        // A trailing separator yields an empty name here. A "." is kept only as the first name of
        // a path that is not rooted, so "./a" differs from "a" while "a/./b" equals "a/b"; ".."
        // stays an ordinary name.
        if (name.empty() || (name == "." && (rooted || !names.empty()))) {
            continue;
        }
        names.push_back(name);
    }
    return names;
}

} // namespace

ModelList read_model_list(std::string_view bytes) {
    json::Reader reader(bytes, json::strict());
    ModelList list;
    bool dirs_seen = false;
    bool files_seen = false;
    const bool read = reader.read_members([&](std::string_view key) {
        if (key == "dirs") {
            if (dirs_seen) {
                return reader.fail("repeated dirs");
            }
            dirs_seen = true;
            return read_texts(reader, list.dirs);
        }
        if (key == "files") {
            if (files_seen) {
                return reader.fail("repeated files");
            }
            files_seen = true;
            return reader.read_elements(
                [&] { return read_entry(reader, list.files.emplace_back()); });
        }
        return reader.skip_value();
    });
    if (!read || !reader.finish()) {
        return {};
    }
    return list;
}

std::string model_list_text(const ModelList& list) {
    std::string out;
    json::Writer writer(out, json::Style::pretty);
    writer.begin_object();
    writer.key("dirs");
    writer.begin_array();
    for (const std::string& dir : list.dirs) {
        writer.string(dir);
    }
    writer.end_array();
    writer.key("files");
    writer.begin_array();
    for (const ModelFile& file : list.files) {
        writer.begin_object();
        writer.key("path");
        writer.string(file.path);
        writer.key("before");
        writer.optional_string(file.before);
        writer.end_object();
    }
    writer.end_array();
    writer.end_object();
    return out;
}

bool model_same_path(std::string_view a, std::string_view b) {
    if (a == b) {
        return true;
    }
    bool a_rooted = false;
    bool b_rooted = false;
    const auto a_names = components(a, a_rooted);
    const auto b_names = components(b, b_rooted);
    // The names alone cannot tell "/a" from "a", or "/" from the empty path, so rootedness is
    // compared too.
    return a_rooted == b_rooted && a_names == b_names;
}

} // namespace zuv::fuzz
