#pragma once
// A TOML document seen as a generic JSON value, for comparing what two texts mean: tables are
// objects (standard and inline alike), arrays arrays, strings, integers, floats and booleans as
// they are. Values that JSON lacks keep a kind of their own: a date, time or date-time is
// {"$toml-datetime": its text}, a float that is not finite {"$toml-float": "nan", "inf" or
// "-inf"}.

#include <nlohmann/json.hpp>

#include <toml++/toml.h>

namespace zuv::installer {

nlohmann::json toml_json_view(const toml::node& node);

} // namespace zuv::installer
