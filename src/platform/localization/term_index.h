// Which text table holds each term, so that looking a term up reads its own table and no other. The bake writes it
// beside the tables, as the raw entry `kTermIndexKind` / `kTermIndexName`, whose blob is `Encode`'s.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/common/bytes.h"

namespace gloam {

inline constexpr std::string_view kTermIndexKind = "termIndex";
inline constexpr std::string_view kTermIndexName = "terms";

class TermIndex {
public:
    // Pairs of a term and the name of its table, in any order; a term listed twice keeps the last table.
    static Bytes Encode(std::vector<std::pair<std::string, std::string>> termsAndTables);

    TermIndex() = default;
    // Views into `blob`, which must outlive the index. Throws DataError when it is not Encode's.
    explicit TermIndex(ByteSpan blob);

    // The name of the table that holds `term`, or empty.
    std::string_view TableOf(std::string_view term) const;

private:
    std::vector<std::string_view> tables_;
    std::vector<std::pair<std::string_view, std::uint32_t>> terms_;  // by term
};

}  // namespace gloam
