#pragma once
// The payload of the "install-progress" event: where a running install is. Only ever written.

#include <cstdint>
#include <optional>
#include <string>

#include "json/schema.hpp"

namespace zuv::installer {

enum class InstallStage { prepare, download, extract, write, done };

constexpr auto json_schema(json::tag<InstallStage>) {
    using json::choice;
    return json::enumeration<InstallStage>(
        "InstallStage", choice("prepare", InstallStage::prepare),
        choice("download", InstallStage::download), choice("extract", InstallStage::extract),
        choice("write", InstallStage::write), choice("done", InstallStage::done));
}

struct InstallProgress {
    std::string itemId;
    std::string agentId;
    InstallStage stage = InstallStage::prepare;
    std::string message;                // a sentence for the user
    std::uint64_t bytes = 0;            // archive bytes received so far; 0 without a count
    std::optional<std::uint64_t> total; // the announced archive size, when there is one

    bool operator==(const InstallProgress&) const = default;
};

// All six members always written, in this order; `total` null when none.
constexpr auto json_schema(json::tag<InstallProgress>) {
    using json::required;
    return json::record<InstallProgress>(
        "InstallProgress", required("itemId", &InstallProgress::itemId),
        required("agentId", &InstallProgress::agentId), required("stage", &InstallProgress::stage),
        required("message", &InstallProgress::message), required("bytes", &InstallProgress::bytes),
        required("total", &InstallProgress::total));
}

} // namespace zuv::installer
