#pragma once
// A report read from a JSON text as the outbox's reader reads it: members in any order, numbers
// as written (5e0 is a float), then kept in the writer's form.

#include <string_view>

#include <gtest/gtest.h>

#include "json/record.hpp"
#include "reports/stored_report.hpp"

namespace zuv::reports::test {

inline StoredReport stored_report_of(std::string_view text) {
    auto report = zuv::json::read<StoredReport>(text);
    EXPECT_TRUE(report) << text;
    return report ? *report : StoredReport();
}

} // namespace zuv::reports::test
