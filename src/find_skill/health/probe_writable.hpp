#pragma once
// The write test of a folder: create a new empty file in it and delete it at once. Nothing is
// written into the file, and an existing entry is never opened.

#include <filesystem>
#include <functional>
#include <string>

namespace zuv::find_skill {

inline constexpr char probe_prefix[] = ".zuv-probe-";
inline constexpr int probe_name_attempts = 16;

// A probe file name: probe_prefix and 6 random letters and digits.
std::string random_probe_name();

// Whether a new file could be created in the folder. A taken name is tried again with another
// name from `next_name`, probe_name_attempts names in all; a probe that cannot be deleted stays
// behind and the answer is still true.
bool probe_writable(const std::filesystem::path& folder,
                    const std::function<std::string()>& next_name = random_probe_name);

} // namespace zuv::find_skill
