// The records the program keeps in its own files, read from any bytes: state.json (the store
// with its install records, history and preferences), the live catalogue's cache files and the
// pin-check file.
// Each input is read as every one of them by the shared record properties.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "catalog/live/live_record.hpp"
#include "catalog/recipes/pin_check_cache.hpp"
#include "storage/install_records.hpp"
#include "storage/preferences.hpp"
#include "storage/store.hpp"
#include "support/check.hpp"
#include "support/input_text.hpp"
#include "support/record_checks.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zuv;
    const std::string_view text = fuzz::input_text(data, size);

    const auto store =
        fuzz::check_record<storage::Store>(text, json::strict(storage::store_max_depth));
    fuzz::expect(store.has_value() == storage::read_store(text).has_value(),
                 "state.json reads by the store's own reader as by its record");
    if (store) {
        const auto written = storage::write_store(*store);
        fuzz::expect(written.has_value(), "a store read can be written");
        const auto again = storage::read_store(*written);
        fuzz::expect(again && *again == *store, "a store written reads back equal");
    }
    (void)fuzz::check_record<storage::Installed>(text, json::strict());
    (void)fuzz::check_record<storage::Preferences>(text, json::strict());

    const auto record = fuzz::check_record<catalog::LiveRecord>(text, json::strict());
    fuzz::expect(record.has_value() == catalog::read_live_record(text).has_value(),
                 "a cache file reads by its own reader as by its record");
    if (record) {
        const auto written = catalog::write_live_record(*record);
        fuzz::expect(written.has_value(), "a live record read can be written");
        const auto again = catalog::read_live_record(*written);
        fuzz::expect(again && *again == *record, "a live record written reads back equal");
    }
    (void)fuzz::check_record<catalog::PinChecks>(text, json::strict());
    return 0;
}
