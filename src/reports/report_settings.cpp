/*
 * Changes the settings in a cycle of read, change, write and read again. Each switch loads the
 * whole record and alters only its own members, so the others, such as upload, are carried over
 * into the new file. save_and_read_back then answers with what the file holds. The caller's lock
 * must span the whole cycle, or two switches could overwrite each other's change.
 */
#include "reports/report_settings.hpp"

#include <algorithm>

#include "reports/private_file.hpp"

namespace zuv::reports {
namespace {

constexpr std::string_view settings_file = "settings.json";

ReportChoices choices_of(const ReportSettings& settings) {
    return ReportChoices{.collect = settings.collect, .off_agents = settings.off_agents};
}

void remove_matching(std::vector<std::string>& list, std::string_view text) {
    std::erase_if(list, [&](const std::string& entry) { return entry == text; });
}

std::expected<ReportChoices, std::string> save_and_read_back(const ReportsState& state,
                                                             const ReportSettings& settings) {
    if (auto saved = save_report_settings(state, settings); !saved) {
        return std::unexpected(saved.error());
    }
    // A read-back that fails answers the defaults; the next read finds the stored file again.
    return choices_of(load_report_settings(state));
}

} // namespace

ReportSettings load_report_settings(const ReportsState& state) {
    return read_private_record<ReportSettings>(state, settings_file);
}

std::expected<void, std::string> save_report_settings(const ReportsState& state,
                                                      const ReportSettings& settings) {
    return write_private_record(state, settings_file, settings);
}

std::expected<ReportChoices, std::string> set_report_collect_flag(const ReportsState& state,
                                                                  bool enabled) {
    ReportSettings settings = load_report_settings(state);
    settings.collect = enabled;
    return save_and_read_back(state, settings);
}

std::expected<ReportChoices, std::string>
set_report_agent_flag(const ReportsState& state, std::string_view agent_id, bool enabled) {
    ReportSettings settings = load_report_settings(state);
    // Done for both directions, so switching off twice leaves one copy. Switching "a" off in ["a",
    // "b", "a"] gives ["b"], then ["b", "a"], and sorted ["a", "b"].
    remove_matching(settings.off_agents, agent_id);
    if (enabled) {
        // Other agents in the list stay off. Switching an agent off, in contrast, leaves collect
        // as it was, even unset.
        settings.collect = true;
    } else {
        settings.off_agents.emplace_back(agent_id);
        std::ranges::sort(settings.off_agents); // std::string compares by bytes
    }
    return save_and_read_back(state, settings);
}

} // namespace zuv::reports
