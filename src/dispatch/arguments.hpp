#pragma once
// Reading a command's arguments by key from the call's argument object, with the rejection
// texts the page receives ("invalid args `{key}` for command `{name}`: {reason}").
//
// The argument object is scanned once (keys and the byte spans of their values); each argument
// is then decoded from its own span by the JSON toolkit (json_schema types included: records,
// enumerations and tagged enums), so the decoder sees members in the order they were sent.

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "json/reader.hpp"
#include "json/record.hpp"
#include "shell/invoke.hpp"

namespace zuv::dispatch {

class Arguments {
public:
    // Never fails; a text that is not JSON is kept as the call's failure (see failure()).
    explicit Arguments(const shell::InvokeBody& body);

    // The rejection of a call whose argument text is not one JSON value (or nests deeper than
    // the reader allows), or none.
    std::optional<std::string> failure(std::string_view command) const;

    // Where the value of `key` stands: absent (also when the arguments are not an object),
    // present (its JSON text), or a failure text (a bytes payload, a key sent twice) that is
    // already the whole rejection.
    struct Found {
        std::optional<std::string_view> value; // null optional: absent
    };
    [[nodiscard]] std::expected<Found, std::string> find(std::string_view command,
                                                         std::string_view key) const;

private:
    struct Member {
        std::string key;
        json::Span value;
    };

    bool bytes_ = false;
    std::string_view text_;
    std::optional<json::Error> malformed_;
    std::vector<Member> members_;
};

// "invalid args `{key}` for command `{command}`: {reason}"
std::string invalid_args_text(std::string_view command, std::string_view key,
                              std::string_view reason);
// "command {command} missing required key {key}"
std::string missing_key_text(std::string_view command, std::string_view key);

// The decoder's message for `text` read as one T, or the value.
template <class T>
[[nodiscard]] std::expected<T, std::string> decode_value(std::string_view text) {
    json::Reader reader(text, json::strict());
    T value{};
    if (!json::read_into(reader, value) || !reader.finish()) {
        return std::unexpected(reader.error().message);
    }
    return value;
}

template <class T>
struct is_optional_argument : std::false_type {};
template <class T>
struct is_optional_argument<std::optional<T>> : std::true_type {};

// One argument by key: a std::optional<T> is none when the key is absent or null; any other
// type is required. A failure is the whole rejection text.
template <class T>
[[nodiscard]] std::expected<T, std::string>
read_argument(const Arguments& args, std::string_view command, std::string_view key) {
    auto found = args.find(command, key);
    if (!found) {
        return std::unexpected(std::move(found.error()));
    }
    if (!found->value) {
        if constexpr (is_optional_argument<T>::value) {
            return T{};
        } else {
            return std::unexpected(invalid_args_text(command, key, missing_key_text(command, key)));
        }
    }
    auto value = decode_value<T>(*found->value);
    if (!value) {
        return std::unexpected(invalid_args_text(command, key, value.error()));
    }
    return std::move(*value);
}

} // namespace zuv::dispatch
