/*
 * Reads and writes envelopes by the schema in the header, with nesting limited to
 * envelope_max_depth when reading.
 */
#include "source/envelope.hpp"

#include "json/record.hpp"

namespace zuv::source {

std::expected<Envelope, json::Error> read_envelope(std::string_view text) {
    return json::read<Envelope>(text, json::strict(envelope_max_depth));
}

std::string write_envelope(const Envelope& envelope) {
    return json::dump(envelope);
}

} // namespace zuv::source
