/*
 * Packs the map from terms to tables into a blob and looks terms up in it. Encode writes each
 * table name once and refers to it by number; the constructor checks the blob while reading it,
 * and TableOf trusts those checks. Both the search and the check need the terms in the order that
 * Encode's map gives them.
 */
#include "platform/localization/term_index.h"

#include <algorithm>
#include <map>

namespace gloam {

// The tables' names, then the terms in order, each with the number of its table.
Bytes TermIndex::Encode(std::vector<std::pair<std::string, std::string>> termsAndTables) {
    std::map<std::string_view, std::string_view> tableOf;
    // The map sorts the terms. Its views point into the parameter, which was taken by value and so
    // lasts until the bytes are written.
    for (const auto& [term, table] : termsAndTables) tableOf.insert_or_assign(term, table);
    std::vector<std::string_view> tables;
    for (const auto& [term, table] : tableOf) tables.push_back(table);
    // Sorted first because unique drops equal neighbours only, and because the search for a
    // table's number below needs the order: "ui", "menu", "ui" become "menu", "ui", and "ui" is
    // number 1.
    std::ranges::sort(tables);
    tables.erase(std::ranges::unique(tables).begin(), tables.end());

    ByteWriter writer;
    writer.WriteVarint(tables.size());
    for (const std::string_view table : tables) writer.WriteText(table);
    writer.WriteVarint(tableOf.size());
    for (const auto& [term, table] : tableOf) {
        writer.WriteText(term);
        writer.WriteVarint(static_cast<std::uint64_t>(std::ranges::lower_bound(tables, table) - tables.begin()));
    }
    return writer.Take();
}

TermIndex::TermIndex(ByteSpan blob) {
    ByteReader reader(blob);
    // Each name takes at least a byte, so a damaged count cannot ask for more room than the blob has bytes.
    const auto count = [&] {
        const std::uint64_t count = reader.ReadVarint();
        if (count > reader.Remaining()) throw DataError("the term index is damaged");
        return static_cast<std::size_t>(count);
    };
    tables_.resize(count());
    for (std::string_view& table : tables_) table = reader.ReadText();
    terms_.resize(count());
    for (auto& [term, table] : terms_) {
        term = reader.ReadText();
        const std::uint64_t number = reader.ReadVarint();
        // Checked here so that TableOf can use the number without a check of its own.
        if (number >= tables_.size()) throw DataError("the term index names a table it does not have");
        table = static_cast<std::uint32_t>(number);
    }
    // The binary search in TableOf would miss terms in an unsorted list.
    if (!std::ranges::is_sorted(terms_, {}, &decltype(terms_)::value_type::first)) {
        throw DataError("the term index is out of order");
    }
}

std::string_view TermIndex::TableOf(std::string_view term) const {
    // The search gives the first term not less than the one asked for, which may be another: "b"
    // among "a" and "c" lands on "c". Hence the comparison of names.
    const auto found = std::ranges::lower_bound(terms_, term, {}, &decltype(terms_)::value_type::first);
    return found != terms_.end() && found->first == term ? tables_[found->second] : std::string_view();
}

}  // namespace gloam
