// A fixed list of names that peers refer to by number.
#pragma once

#include <algorithm>
#include <span>
#include <string_view>

namespace gloam {

class NetNameTable {
public:
    NetNameTable() = default;
    // The names must outlive the table.
    NetNameTable(int firstId, std::span<const std::string_view> names) : firstId_(firstId), names_(names) {}

    // -1 for a name that is not listed.
    int IdOf(std::string_view name) const {
        const auto found = std::find(names_.begin(), names_.end(), name);
        return found == names_.end() ? -1 : firstId_ + static_cast<int>(found - names_.begin());
    }
    // Empty for an id that is not listed.
    std::string_view NameOf(int id) const {
        return id >= firstId_ && id - firstId_ < std::ssize(names_) ? names_[id - firstId_] : std::string_view();
    }
    std::span<const std::string_view> Names() const { return names_; }

private:
    int firstId_ = 0;
    std::span<const std::string_view> names_;
};

}  // namespace gloam
