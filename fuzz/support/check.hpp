#pragma once
// The properties of a fuzz target: one that does not hold prints what was expected and stops
// the run, so that the engine keeps the input as a finding.
//
//   expect(again.has_value(), "the writer's text reads");
//   expect(same, "both readers see the same value", [&] { return ours + "\n" + theirs; });
//
// A detail is a function, called only when the property fails.

#include <concepts>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace zuv::fuzz {

[[noreturn]] inline void property_failed(std::string_view property, std::string_view detail) {
    std::fprintf(stderr, "\nProperty failed: %.*s\n", static_cast<int>(property.size()),
                 property.data());
    if (!detail.empty()) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(detail.size()), detail.data());
    }
    std::abort();
}

inline void expect(bool holds, std::string_view property) {
    if (!holds) {
        property_failed(property, {});
    }
}

template <std::invocable Detail>
void expect(bool holds, std::string_view property, Detail&& detail) {
    if (!holds) {
        const std::string text(detail());
        property_failed(property, text);
    }
}

} // namespace zuv::fuzz
