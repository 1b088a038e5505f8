#pragma once
// Finding what a removal, a switch or a repair is about: the install record named by its id,
// and the agent of the registry that the record names.

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include "agents/agent.hpp"
#include "storage/install_records.hpp"
#include "storage/store.hpp"

namespace zuv::installer {

inline constexpr std::string_view record_not_found_text = "Kurulum kaydı bulunamadı.";
inline constexpr std::string_view record_twice_text =
    "Bu kimlikle birden çok kurulum kaydı var. Kayıtları korumak için işlem durduruldu.";
inline constexpr std::string_view record_agent_not_found_text = "Ajan tanımı bulunamadı.";

// A copy of the one record whose `id` equals `id` exactly. A state.json edited by hand may
// hold the id twice; since a commit acts on every record of the id, nothing is done then.
[[nodiscard]] std::expected<storage::Installed, std::string>
find_install_record(const storage::Store& store, std::string_view id);

// The agent of the registry built from `home` whose id is the record's `agentId`; detection
// does not matter here.
[[nodiscard]] std::expected<agents::Agent, std::string>
find_record_agent(const std::filesystem::path& home, const storage::Installed& record);

} // namespace zuv::installer
