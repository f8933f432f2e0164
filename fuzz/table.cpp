// The five data tables' texts in load order (the input holds them cut at "\n--table--\n"), checked and
// read into tables as the boot does; a missing part is a missing text.
#include "FuzzInput.h"

#include "data/TableSet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::string> names = TableSet::Names();
    const std::vector<std::string> parts = fuzz::Split(data, size, "\n--table--\n");
    const TableSet::TextSource read = [&parts](const std::string& name) -> std::optional<std::string> {
        const auto at = static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
        return at < parts.size() ? std::optional<std::string>(parts[at]) : std::nullopt;
    };
    TableSet::Tables tables;
    const std::vector<TableChecks::Fault> faults = TableSet::Load(read, tables);
    for (const TableChecks::Fault& fault : faults) {
        [[maybe_unused]] const std::string text = fault.Describe();
    }
    return 0;
}
