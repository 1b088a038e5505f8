#pragma once
// Removing what the program itself left behind when a former process ended in the middle of
// its work: staging and removal folders in the agents' skills folders, temporary and probe
// files there, in the agents' configuration folders, in the data folder and in `backups`.

#include <chrono>
#include <filesystem>

namespace zuv::installer {

// In each agent's skills folder (Codex's "skills" in its root too): real folders named
// ".zuv-stage-…" or ".zuv-remove-…" and regular files named ".zuv-tmp-…" or ".zuv-probe-…";
// in the folder of each agent's configuration file the same files; in the data folder and its
// `backups` folder files named ".zuv-tmp-…". Only entries directly in those folders, last
// changed before `older_than`, are removed; links are never followed or removed, and a folder
// reached through a link is passed over. Failures go to standard error only.
void sweep_leftovers(const std::filesystem::path& home, const std::filesystem::path& data_dir,
                     std::chrono::system_clock::time_point older_than);

} // namespace zuv::installer
