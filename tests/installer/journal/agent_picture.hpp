#pragma once
// What a user would find after an agent change: the agents' files and the disabled skills
// (the program's own ".zuv-" entries aside), the records of state.json and its history; and,
// apart from that, whatever the program itself left behind.

#include <map>
#include <string>
#include <vector>

#include "installer/journal/journal_world.hpp"

namespace zuv::installer::test {

struct AgentPicture {
    std::map<std::string, std::string> entries; // relative path -> content, "<folder>" for one
    // Paths below the world written "<root>/...", and the id and `at` of a record other than
    // the prepared one (record_id) as "<new>".
    std::vector<storage::Installed> installed;
    std::vector<std::string> history; // "action agent name" of each entry, newest first

    bool operator==(const AgentPicture&) const = default;
};

AgentPicture agent_picture(const JournalWorld& world);
std::string describe(const AgentPicture& picture);

// The program's own entries anywhere below the home and the data folder (names beginning
// ".zuv-"), and the journal.
std::vector<std::string> leftovers(const JournalWorld& world);

} // namespace zuv::installer::test
