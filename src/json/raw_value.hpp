#pragma once
// A JSON value that is already written: one compact JSON text, carried and embedded as it
// stands. Answers and event payloads travel in this form, so that nothing between the writer
// and the page reorders a record's members.
//
//   json::RawValue answer = json::to_raw_value(page); // record.hpp: members in declaration order
//   writer.raw(answer.text);                           // embedded byte for byte

#include <string>

namespace zuv::json {

struct RawValue {
    std::string text; // compact JSON, as a writer of the toolkit gave it

    bool operator==(const RawValue&) const = default;
};

} // namespace zuv::json
