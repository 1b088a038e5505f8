#include "installer/archive/archive_check.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

#include "base/try.hpp"
#include "installer/archive/entry_mode.hpp"
#include "installer/archive/entry_name.hpp"
#include "installer/archive/taken_paths.hpp"
#include "installer/archive/zip_reader.hpp"
#include "storage/relative_path.hpp"

namespace zuv::installer {
namespace {

constexpr std::uint64_t most_entries = 50'000;
constexpr std::uint64_t largest_file = 20'971'520;  // 20 MiB
constexpr std::uint64_t largest_total = 83'886'080; // 80 MiB

constexpr char too_many_entries_text[] = "Arşiv çok fazla dosya içeriyor.";
constexpr char link_text[] = "Arşiv sembolik bağlantı içeriyor.";
constexpr char not_file_text[] = "Arşiv dosya olmayan bir öğe içeriyor.";
constexpr char size_limit_text[] = "Skill boyutu sınırı aşıldı.";
constexpr char file_too_large_text[] = "Skill dosyası çok büyük.";
constexpr char no_skill_text[] = "Arşivde SKILL.md bulunamadı.";

// The entry's path inside the skill, from its name as text; none when the entry is no part of
// the skill.
using SkillPathOf = std::function<std::optional<std::string_view>(std::string_view name)>;

std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
    return b > std::numeric_limits<std::uint64_t>::max() - a
               ? std::numeric_limits<std::uint64_t>::max()
               : a + b;
}

bool is_folder_entry(std::string_view raw_name) {
    return !raw_name.empty() && (raw_name.back() == '/' || raw_name.back() == '\\');
}

std::expected<void, std::string> refuse_special_entry(const ZipEntryInfo& info) {
    switch (entry_type(entry_unix_mode(info.made_by, info.external_attributes))) {
    case EntryType::link:
        return std::unexpected(std::string(link_text));
    case EntryType::not_file:
        return std::unexpected(std::string(not_file_text));
    case EntryType::plain:
        break;
    }
    return {};
}

// An entry's content as far as it has been read.
struct Content {
    std::string bytes;
    std::size_t filled = 0;
    bool ended = false; // the entry has no more bytes
};

// Reads on until `content` holds `size` bytes or the entry ends.
std::expected<void, std::string> fill(ZipEntryStream& stream, Content& content, std::size_t size) {
    std::optional<std::string> failure;
    content.bytes.resize_and_overwrite(size, [&](char* data, std::size_t room) {
        // The room may be larger than asked for; the read must still stop at `size`.
        const std::size_t end = std::min(room, size);
        while (content.filled < end) {
            auto got = stream.read(std::span<char>(data + content.filled, end - content.filled));
            if (!got) {
                failure = std::move(got.error());
                break;
            }
            if (*got == 0) {
                content.ended = true;
                break;
            }
            content.filled += *got;
        }
        return content.filled;
    });
    if (failure) {
        return std::unexpected(std::move(*failure));
    }
    return {};
}

// The entry's whole content, read no further than one byte past the limit. The buffer is
// sized by the declared size (plus the byte that shows a longer content), so an honest entry
// costs its size once; a content longer than declared gets the rest of the cap at once.
std::expected<std::string, std::string> read_content(ZipEntryStream& stream,
                                                     std::uint64_t declared) {
    constexpr std::size_t cap = largest_file + 1;
    Content content;
    // declared <= largest_file, so this is at most the cap.
    ZUV_TRY(fill(stream, content, static_cast<std::size_t>(declared) + 1));
    if (!content.ended) {
        ZUV_TRY(fill(stream, content, cap));
    }
    if (content.filled > largest_file) {
        return std::unexpected(std::string(file_too_large_text));
    }
    // An entry that declared more than it held must not keep the room it asked for.
    if (content.bytes.capacity() - content.bytes.size() > 4096) {
        content.bytes.shrink_to_fit();
    }
    return std::move(content.bytes);
}

std::expected<std::vector<ArchiveFile>, std::string> check_archive(std::string_view archive,
                                                                   const SkillPathOf& skill_path) {
    auto reader = ZUV_TRY(ZipReader::open(archive));
    const std::uint64_t count = reader.entry_count();
    if (count > most_entries) {
        return std::unexpected(std::string(too_many_entries_text));
    }
    auto taken = ZUV_TRY(TakenPaths::create());
    std::uint64_t total = 0;
    bool has_skill_file = false;
    std::vector<ArchiveFile> files;
    for (std::uint64_t index = 0; index < count; ++index) {
        auto stream = ZUV_TRY(reader.open_entry(index));
        const ZipEntryInfo info = ZUV_TRY(reader.entry(index));
        if (is_folder_entry(info.raw_name)) {
            continue;
        }
        const std::string name = entry_name_text(info.raw_name);
        const std::optional<std::string_view> path = skill_path(name);
        if (!path) {
            continue;
        }
        ZUV_TRY(storage::validate_relative_path(*path));
        ZUV_TRY(refuse_special_entry(info));
        ZUV_TRY(taken.take(*path));
        if (info.declared_size > largest_file ||
            saturating_add(total, info.declared_size) > largest_total) {
            return std::unexpected(std::string(size_limit_text));
        }
        std::string content = ZUV_TRY(read_content(stream, info.declared_size));
        total += content.size();
        if (total > largest_total) {
            return std::unexpected(std::string(size_limit_text));
        }
        has_skill_file = has_skill_file || *path == "SKILL.md";
        files.push_back(ArchiveFile{std::string(*path), std::move(content)});
    }
    if (!has_skill_file) {
        return std::unexpected(std::string(no_skill_text));
    }
    return files;
}

} // namespace

std::expected<std::vector<ArchiveFile>, std::string>
check_repo_archive(std::string_view archive, std::string_view directory) {
    std::string prefix;
    if (directory != ".") {
        ZUV_TRY(storage::validate_relative_path(directory));
        prefix = std::string(directory) + "/";
    }
    return check_archive(archive,
                         [&prefix](std::string_view name) -> std::optional<std::string_view> {
                             // The top folder's name is not looked at.
                             const std::size_t slash = name.find('/');
                             if (slash == std::string_view::npos) {
                                 return std::nullopt;
                             }
                             const std::string_view below = name.substr(slash + 1);
                             if (!below.starts_with(prefix)) {
                                 return std::nullopt;
                             }
                             return below.substr(prefix.size());
                         });
}

std::expected<std::vector<ArchiveFile>, std::string>
check_clawhub_archive(std::string_view archive) {
    return check_archive(archive, [](std::string_view name) -> std::optional<std::string_view> {
        if (name == "_meta.json") {
            return std::nullopt;
        }
        return name;
    });
}

} // namespace zuv::installer
