#pragma once
// The checks a downloaded skill archive passes in memory before any of it reaches the disk.
// One walk over the entries in central directory order stops at the first entry that breaks a
// rule; otherwise the skill's files come back, folders only as parents of files, always with a
// SKILL.md at the top. Nothing is written, created or deleted.
//
// Rules for each entry that belongs to the skill, in this order: the relative path passes
// validate_relative_path; no symbolic link ("Arşiv sembolik bağlantı içeriyor."), FIFO, device
// or socket ("Arşiv dosya olmayan bir öğe içeriyor."); no name that another file has in any
// letter case, nor a file whose name is a folder of another file ("Arşivde çakışan dosya
// adları var."); a declared size of at most 20 MiB and a running total of at most 80 MiB with
// it ("Skill boyutu sınırı aşıldı."); at most 20 MiB read ("Skill dosyası çok büyük.", the read
// stops one byte past it); the running total of what was read at most 80 MiB. More than 50,000
// entries are refused before any is read ("Arşiv çok fazla dosya içeriyor."); without SKILL.md
// "Arşivde SKILL.md bulunamadı.". libzip's own text for an archive or an entry it refuses.

#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "installer/archive/archive_file.hpp"

namespace zuv::installer {

// A GitHub revision archive: every entry lies below one top folder, whose name is not looked
// at; only `directory` below it is the skill ("." for the top folder itself, otherwise a path
// that validate_relative_path accepts, its text returned when not). Entries elsewhere are
// passed over unread.
[[nodiscard]] std::expected<std::vector<ArchiveFile>, std::string>
check_repo_archive(std::string_view archive, std::string_view directory);

// A ClawHub registry archive: the skill lies at the root, beside a `_meta.json` (exactly that
// name, at the root) that is passed over.
[[nodiscard]] std::expected<std::vector<ArchiveFile>, std::string>
check_clawhub_archive(std::string_view archive);

} // namespace zuv::installer
