#pragma once
// The sealed session file `session.bin` in the folder `site` of the data folder: "D1" and the
// sealed compact JSON of the Stored session, sealed for the current user with the session
// file's own entropy text, replaced through a flushed sibling, readable by its owner only.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/user_key_store.hpp"
#include "site/client/stored_session.hpp"

namespace zuv::site {

std::filesystem::path session_file_path(const std::filesystem::path& data_dir);

// The session the file holds when it is usable at `now_ms`; none for a missing or unreadable
// file, another format, a seal that does not open, content that is no Stored and a Stored
// that breaks a validity rule. Nothing is reported and the file is left as it is. Never makes
// a key.
std::optional<Stored> load_session(const std::filesystem::path& path, platform::UserKeyStore& keys,
                                   std::int64_t now_ms);

// Seals and writes the session; every failure is dropped (the session in memory stands).
void save_session(const std::filesystem::path& path, const Stored& stored,
                  platform::UserKeyStore& keys);

} // namespace zuv::site
