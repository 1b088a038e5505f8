/*
 * Keeps the taken paths as a tree in one hash map, so that each path component is looked up once
 * under its parent's number. `take` lower-cases the whole path, walks the folders already known,
 * collects the components still missing and inserts them only when nothing collided. A `Node`
 * holds the number its children use as parent and whether it is a file. The ICU case map opened by
 * `create` serves every later call.
 */
#include "installer/archive/taken_paths.hpp"

#include <cstdint>
#include <functional>
#include <vector>

#include <unicode/ucasemap.h>
#include <unicode/utypes.h>

namespace zuv::installer {
namespace {

constexpr char collision_text[] = "Arşivde çakışan dosya adları var.";

} // namespace

void TakenPaths::CloseCaseMap::operator()(UCaseMap* map) const {
    ucasemap_close(map);
}

std::size_t TakenPaths::KeyHash::operator()(const Key& key) const {
    const std::size_t name = std::hash<std::string>{}(key.name);
    // Mixes the parent in, so that equal names in different folders, such as "a/readme" and
    // "b/readme", usually hash apart.
    return name ^ (key.parent + 0x9E3779B97F4A7C15ULL + (name << 6) + (name >> 2));
}

std::expected<TakenPaths, std::string> TakenPaths::create() {
    UErrorCode status = U_ZERO_ERROR;
    // The root locale: full lower-casing without a language's special rules.
    UCaseMap* map = ucasemap_open("", U_FOLD_CASE_DEFAULT, &status);
    if (U_FAILURE(status)) {
        ucasemap_close(map);
        return std::unexpected(std::string(u_errorName(status)));
    }
    return TakenPaths(map);
}

std::expected<std::string, std::string> TakenPaths::lower(std::string_view text) const {
    const auto length = static_cast<int32_t>(text.size());
    // Full lower-casing may lengthen a text (U+0130 becomes two code points).
    std::string out(text.size() + text.size() / 2 + 8, '\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t written =
        ucasemap_utf8ToLower(case_map_.get(), out.data(), static_cast<int32_t>(out.size()),
                             text.data(), length, &status);
    // ICU reports the length it needed on overflow, so the second try with exactly that size fits.
    // The status must be reset first, because ICU functions do nothing when handed a failure.
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        status = U_ZERO_ERROR;
        out.assign(static_cast<std::size_t>(written), '\0');
        written = ucasemap_utf8ToLower(case_map_.get(), out.data(), written, text.data(), length,
                                       &status);
    }
    if (U_FAILURE(status)) {
        return std::unexpected(std::string(u_errorName(status)));
    }
    out.resize(static_cast<std::size_t>(written));
    return out;
}

std::expected<void, std::string> TakenPaths::take(std::string_view path) {
    auto lowered = lower(path);
    if (!lowered) {
        return std::unexpected(std::move(lowered.error()));
    }
    const std::string_view text = *lowered;
    // Walk the folders first without changing anything, so that a refused path takes nothing.
    std::vector<Key> missing;
    std::size_t parent = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = text.find('/', start);
        const bool last = slash == std::string_view::npos;
        Key key{parent,
                std::string(text.substr(start, last ? std::string_view::npos : slash - start))};
        if (last) {
            // A file may not meet any node here, file or folder: this refuses "a" after "a/b" as
            // well as a second "a". With a new folder above it, nothing can exist under that
            // parent yet.
            if (missing.empty() && nodes_.contains(key)) {
                return std::unexpected(std::string(collision_text));
            }
            missing.push_back(std::move(key));
            break;
        }
        if (missing.empty()) {
            const auto found = nodes_.find(key);
            if (found != nodes_.end()) {
                // A file cannot also be a folder: "a/b" is refused after "a".
                if (found->second.file) {
                    return std::unexpected(std::string(collision_text));
                }
                parent = found->second.number;
                start = slash + 1;
                continue;
            }
        }
        // From here on every folder is new: numbers are handed out as they are inserted.
        missing.push_back(std::move(key));
        // Foretells the number the insertion loop will give this folder. For "a/b/c" in an empty
        // tree the keys are (0, a), (1, b) and (2, c), and the loop numbers them 1, 2 and 3.
        parent = next_number_ + missing.size() - 1;
        start = slash + 1;
    }
    for (std::size_t i = 0; i < missing.size(); ++i) {
        const bool file = i + 1 == missing.size();
        nodes_.emplace(std::move(missing[i]), Node{next_number_++, file});
    }
    return {};
}

} // namespace zuv::installer
