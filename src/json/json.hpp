#pragma once
// The JSON toolkit in one include. Which header holds what:
//   error.hpp     Error {message, line, column, offset, to_string()}, Span
//   reader.hpp    ParseOptions (strict / relaxed, max_depth), Reader (the pull reader), Number
//   document.hpp  parse_value (→ nlohmann::json), parse_document (Node / Member with spans)
//   schema.hpp    json_schema declarations: record / enumeration / tagged and their fields
//   record.hpp    reading and writing by them: read, read_into, decode, write, dump,
//                 to_raw_value, to_nlohmann
//   flat_map.hpp  FlatMap, a small map of text keys in one sorted block, with a map's form
//   raw_value.hpp RawValue, a value already written as compact text
//   writer.hpp    Writer (compact / pretty), write and dump of nlohmann::json, number texts
//   messages.hpp  the serde-style message texts (invalid type, missing field, ...)
//   lenient.hpp   the lenient field readers of the site replies

#include "json/document.hpp"
#include "json/error.hpp"
#include "json/flat_map.hpp"
#include "json/lenient.hpp"
#include "json/messages.hpp"
#include "json/raw_value.hpp"
#include "json/reader.hpp"
#include "json/record.hpp"
#include "json/schema.hpp"
#include "json/writer.hpp"
