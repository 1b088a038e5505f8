#pragma once
// created.json's rules written a second time, as the created_files target's model: how its
// bytes read (anything that is not a list reads as the empty list), how a list is written, and
// when two paths are the same.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zuv::fuzz {

struct ModelFile {
    std::string path;
    std::optional<std::string> before;
    bool operator==(const ModelFile&) const = default;
};

struct ModelList {
    std::vector<std::string> dirs;
    std::vector<ModelFile> files;
    bool operator==(const ModelList&) const = default;
};

// The list the bytes hold: an object whose `dirs` (texts) and `files` ({`path`, `before`:
// text or null}) may each be missing, other keys skipped, no key of the list or of an entry
// twice; the empty list for any other bytes.
ModelList read_model_list(std::string_view bytes);

// The file's text for the list: pretty, two spaces, `dirs` then `files`, `path` then `before`.
std::string model_list_text(const ModelList& list);

// Same components: "/" and "\" separate, empty components and "." after the first are
// ignored, names compare exactly.
bool model_same_path(std::string_view a, std::string_view b);

} // namespace zuv::fuzz
