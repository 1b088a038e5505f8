#pragma once
// A generic JSON value that a read keeps as its text and decodes on first use. A record member
// that most readers of a document never look at (a catalogue item's install recipe) is held
// this way: the read checks the value by exactly the rules, failures and failure places of
// reading it into a nlohmann::json, and keeps only its text; the first look decodes it, once,
// also when several threads look at the same value at once.
//
//   struct Item { json::LazyValue install; };          // optional("install", &Item::install)
//   if (item.install) use(*item.install);              // decoded here, then kept
//   item.install = nlohmann::json{{"kind", "skill"}};  // a value of its own
//   item.install = std::nullopt;                       // absent
//
// It is used as std::optional<nlohmann::json> is: has_value, operator bool, *, ->, value()
// (std::bad_optional_access when absent), reset, assignment from a value, from a
// std::optional of one and from std::nullopt, and comparison with each of these (two values
// read from the same text are equal without being decoded). Copies share the text and the
// decoded value; a non-const access first gives the holder a value of its own, so that no
// other copy sees a change made through it.
//
// Reading (json_read, found by the record tables): null is absent; any other value is checked
// as Reader::read_value reads it (strict: a repeated key is "duplicate field `k`"; relaxed:
// the later one wins when decoded); a value that fails to read leaves the holder as it was.
// Writing (json_write): absent as null, a value from its decoded form (object members sorted
// by key), as a nlohmann::json member is written. The tables' omit_if_absent does not know
// this type: declare such a member with an always written field.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "json/reader.hpp"

namespace zuv::json {

class Writer;

namespace detail {

template <class T>
struct is_optional : std::false_type {};
template <class T>
struct is_optional<std::optional<T>> : std::true_type {};

} // namespace detail

class LazyValue;

// What a LazyValue is made from or assigned as a value of its own: anything a nlohmann::json
// is made from, but for the types that mean "absent or not" themselves.
template <class U>
concept lazy_value_source = !std::is_same_v<std::remove_cvref_t<U>, LazyValue> &&
                            !std::is_same_v<std::remove_cvref_t<U>, std::nullopt_t> &&
                            !detail::is_optional<std::remove_cvref_t<U>>::value &&
                            std::is_constructible_v<nlohmann::json, U>;

class LazyValue {
public:
    LazyValue() = default;
    LazyValue(std::nullopt_t) {}
    LazyValue(std::optional<nlohmann::json> value);
    template <class U = nlohmann::json>
    requires lazy_value_source<U> LazyValue(U&& value)
        : LazyValue(nlohmann::json(std::forward<U>(value)), from_value) {}

    LazyValue& operator=(std::nullopt_t) {
        held_.reset();
        return *this;
    }
    // A template, so that a braced list (`value = {{"kind", "mcp"}, {"config", c}}`) picks one
    // assignment rather than being ambiguous between this one and the holder's own.
    template <class O>
    requires std::is_same_v<std::remove_cvref_t<O>, std::optional<nlohmann::json>> LazyValue&
    operator=(O&& value) {
        *this = LazyValue(std::optional<nlohmann::json>(std::forward<O>(value)));
        return *this;
    }
    template <class U = nlohmann::json>
    requires lazy_value_source<U> LazyValue& operator=(U&& value) {
        *this = LazyValue(nlohmann::json(std::forward<U>(value)), from_value);
        return *this;
    }

    bool has_value() const { return held_ != nullptr; }
    explicit operator bool() const { return has_value(); }

    // The value, decoded on the first call (the holder must have one, as with std::optional).
    const nlohmann::json& operator*() const;
    const nlohmann::json* operator->() const { return &**this; }
    // Changing access: the holder takes a value of its own (the shared text and value stay
    // with the other copies).
    nlohmann::json& operator*();
    nlohmann::json* operator->() { return &**this; }
    const nlohmann::json& value() const;
    nlohmann::json& value();

    void reset() { held_.reset(); }

    // Holds a value that is JSON null (only an assigned one can be: a read null is absent).
    // Answered without decoding.
    bool holds_null() const;

    friend bool operator==(const LazyValue& a, const LazyValue& b);
    friend bool operator==(const LazyValue& a, const nlohmann::json& b) {
        return a.has_value() && *a == b;
    }
    friend bool operator==(const LazyValue& a, const std::optional<nlohmann::json>& b) {
        return b ? a == *b : !a.has_value();
    }
    friend bool operator==(const LazyValue& a, std::nullopt_t) { return !a.has_value(); }

    friend bool json_read(Reader& reader, LazyValue& out);

private:
    class Held;
    struct FromValue {};
    static constexpr FromValue from_value{};

    LazyValue(nlohmann::json value, FromValue);
    LazyValue(std::string_view checked_text, Mode mode);

    std::shared_ptr<Held> held_; // none: absent
};

// The record tables' hooks (self-coded types, record.hpp).
bool json_read(Reader& reader, LazyValue& out);
void json_write(Writer& writer, const LazyValue& value);

} // namespace zuv::json
