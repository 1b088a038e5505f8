/*
 * Hashes a skill folder in three steps: the folder is checked for links, its files are collected
 * as relative paths and sorted, and each path and content is fed to one SHA-256 stream. The first
 * failure ends the run, so no hash of a partly read folder comes out. fingerprint_skill_dir adds
 * the question of whether a folder is there at all, and answers a missing one with an empty
 * optional instead of an error.
 */
#include "installer/fingerprint/skill_fingerprint.hpp"

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "installer/fingerprint/content_digest.hpp"
#include "installer/fingerprint/path_order.hpp"
#include "platform/entry_info.hpp"
#include "platform/regular_file.hpp"
#include "text/lossy_utf8.hpp"

namespace zuv::installer {
namespace {

constexpr char link_inside_text[] = "Skill içine sembolik bağlantı eklenmiş.";
constexpr char non_file_inside_text[] = "Skill içine dosya olmayan bir öğe eklenmiş.";
constexpr char not_a_folder_text[] = "Expected a skill directory. Existing files were preserved.";
constexpr std::size_t read_size = 8 * 1024;

// The relative paths of the regular files below `root`, found without following links.
std::expected<std::vector<std::filesystem::path>, std::string>
collect_files(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> files;
    // The empty path stands for `root` itself. Folders wait in this list instead of on the call
    // stack, so nesting depth costs no recursion.
    std::vector<std::filesystem::path> pending{std::filesystem::path()};
    while (!pending.empty()) {
        // Taken out before the loop below, whose push_back may reallocate `pending` and would
        // leave a reference into it dangling.
        const std::filesystem::path relative = std::move(pending.back());
        pending.pop_back();
        const std::filesystem::path folder = relative.empty() ? root : root / relative;
        std::error_code error;
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            const std::filesystem::path name = it->path().filename();
            const std::filesystem::path entry = relative.empty() ? name : relative / name;
            // The kind decides what happens next: only a real folder is queued and only a regular
            // file is collected, while a link or another kind fails the whole collection.
            auto info = platform::entry_info(it->path());
            if (!info) {
                return std::unexpected(info.error().message());
            }
            switch (info->kind) {
            case platform::EntryKind::symlink:
                return std::unexpected(std::string(link_inside_text));
            case platform::EntryKind::directory:
                pending.push_back(entry);
                break;
            case platform::EntryKind::regular:
                files.push_back(entry);
                break;
            case platform::EntryKind::other:
                return std::unexpected(std::string(non_file_inside_text));
            }
        }
        // The loop ends both at the last entry and on a failed open or step, so only this check
        // tells a complete listing from one cut short. Without it a partial list would be hashed
        // as if it were whole.
        if (error) {
            return std::unexpected(error.message());
        }
    }
    return files;
}

// Appends `bytes` as UTF-8, each maximal ill-formed part replaced by U+FFFD (as the Unicode
// standard recommends), each '\' by '/'.
void append_path_text(std::string& out, std::string_view bytes) {
    text::decode_lossy_utf8(bytes, [&](std::string_view piece) {
        for (const char c : piece) {
            out += c == '\\' ? '/' : c;
        }
    });
}

std::string stream_path(const std::filesystem::path& relative) {
    std::string text;
    bool first = true;
    // Each component is decoded on its own and the '/' is put in here. A '\' inside a name becomes
    // '/' too, so a file "b\c" in folder "a" gives "a/b/c".
    for (const auto& component : relative) {
        if (!first) {
            text += '/';
        }
        first = false;
        append_path_text(text, component.native());
    }
    return text;
}

std::expected<void, std::string> feed_file(Sha256Stream& stream,
                                           const std::filesystem::path& file) {
    // The entry may have changed since collect_files saw it, so a link or a non-regular file found
    // at this point gets the same text as one found during the listing.
    auto reader = platform::RegularFileReader::open(file);
    if (!reader) {
        switch (reader.error().failure) {
        case platform::RegularOpenFailure::link:
            return std::unexpected(std::string(link_inside_text));
        case platform::RegularOpenFailure::not_regular:
            return std::unexpected(std::string(non_file_inside_text));
        case platform::RegularOpenFailure::system:
            break;
        }
        return std::unexpected(reader.error().error.message());
    }
    std::array<char, read_size> buffer{};
    for (;;) {
        auto got = reader->read(buffer);
        if (!got) {
            return std::unexpected(got.error().message());
        }
        if (*got == 0) {
            return {};
        }
        // Only the first *got bytes belong to this read; the rest of the buffer may still hold
        // bytes of an earlier one.
        stream.add(std::string_view(buffer.data(), *got));
    }
}

} // namespace

std::expected<std::string, std::string> skill_fingerprint(const std::filesystem::path& folder,
                                                          const storage::TrustedBases& bases) {
    if (auto safe = storage::refuse_linked_target(folder, bases); !safe) {
        return std::unexpected(std::move(safe.error()));
    }
    auto files = collect_files(folder);
    if (!files) {
        return std::unexpected(std::move(files.error()));
    }
    // A directory listing has no guaranteed order, so without the sort two equal folders could
    // give different hashes.
    sort_path_entries(*files);

    Sha256Stream stream;
    for (const std::filesystem::path& relative : *files) {
        stream.add(stream_path(relative));
        // The length is given because a view built from the bare literal would end before the zero
        // byte. A file "a/b.md" holding "hi" feeds "a/b.md", the zero byte, then "hi".
        stream.add(std::string_view("\0", 1));
        if (auto fed = feed_file(stream, folder / relative); !fed) {
            return std::unexpected(std::move(fed.error()));
        }
    }
    return stream.hex();
}

std::expected<std::optional<std::string>, std::string>
fingerprint_skill_dir(const std::filesystem::path& path, const storage::TrustedBases& bases) {
    if (auto safe = storage::refuse_linked_target(path, bases); !safe) {
        return std::unexpected(std::move(safe.error()));
    }
    auto info = platform::entry_info(path);
    if (!info) {
        // Only a missing path counts as "nothing there"; another failure, such as denied access,
        // stays an error so that it is not taken for absence.
        if (info.error() == std::errc::no_such_file_or_directory) {
            return std::nullopt;
        }
        return std::unexpected(info.error().message());
    }
    if (info->kind != platform::EntryKind::directory) {
        return std::unexpected(std::string(not_a_folder_text));
    }
    auto fingerprint = skill_fingerprint(path, bases);
    if (!fingerprint) {
        return std::unexpected(std::move(fingerprint.error()));
    }
    return std::move(*fingerprint);
}

} // namespace zuv::installer
