/*
 * Reads the site's community management replies into records and writes records out as the
 * interface's JSON. A member list takes three steps: deserialize_manage_member_page reads it under
 * the site's "joined_at", answered_member_page moves it into the answered type, and
 * serialize_manage_member_page writes it under "joinedAt". The management page and the member
 * result keep one record type for both directions and need no middle step.
 */
#include "site/manage/records/manage_records.hpp"

#include <utility>

#include "json/record.hpp"

namespace zuv::site::manage {
std::expected<ManagePage, json::Error> deserialize_manage_page(std::string_view body) {
    return json::read<ManagePage>(body, json::strict(management_reply_depth));
}

std::expected<RawMemberPage, json::Error> deserialize_manage_member_page(std::string_view body) {
    return json::read<RawMemberPage>(body, json::strict(management_reply_depth));
}

std::expected<MemberResult, json::Error> deserialize_member_result(std::string_view body) {
    return json::read<MemberResult>(body, json::strict(management_reply_depth));
}

AnsweredMemberPage answered_member_page(RawMemberPage raw) {
    AnsweredMemberPage page{.items = {}, .next = std::move(raw.next)};
    page.items.reserve(raw.items.size());
    for (RawMember& member : raw.items) {
        // The two member types are separate instantiations of one template with no conversion
        // between them, so each field is carried over by name. A field added to ManagedMember but
        // not here would reach the interface at its default.
        page.items.push_back(AnsweredMember{.id = std::move(member.id),
                                            .name = std::move(member.name),
                                            .handle = std::move(member.handle),
                                            .mate = std::move(member.mate),
                                            .avatar = std::move(member.avatar),
                                            .role = std::move(member.role),
                                            .state = std::move(member.state),
                                            .joined_at = member.joined_at,
                                            .perms = member.perms,
                                            .staff = member.staff});
    }
    return page;
}

std::string serialize_manage_page(const ManagePage& page) {
    return json::dump(page);
}

std::string serialize_manage_member_page(const AnsweredMemberPage& page) {
    return json::dump(page);
}

std::string serialize_member_result(const MemberResult& result) {
    return json::dump(result);
}

} // namespace zuv::site::manage
