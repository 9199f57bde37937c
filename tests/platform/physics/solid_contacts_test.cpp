#include <gtest/gtest.h>

#include <algorithm>

#include "platform/common/random.h"
#include "platform/physics/solid_contacts.h"

namespace gloam {
namespace {

// Sorting the contacts' packed keys must give what sorting the pairs gives: by key, and equal keys by place. Keys are
// drawn from serials of a few bytes and of all four, with many ties and with none, in lists both below and above the
// count from which they are sorted by their bytes.
TEST(SolidContacts, PackedKeysSortAsThePairsWould) {
    struct Draw {
        const char* what;
        uint64_t serials;  // each serial is below this
    };
    const std::array draws{Draw{"one key", 1}, Draw{"many ties", 6}, Draw{"a byte and a half", 3000},
                           Draw{"three bytes", 1 << 23}, Draw{"all four bytes", uint64_t{1} << 32}};
    RandomSource random(5);
    std::vector<PackedKey> spare;
    for (const Draw& draw : draws) {
        for (const size_t count : {0, 1, 2, 511, 512, 513, 1000, 5000}) {
            std::vector<PackedKey> keys;
            for (size_t i = 0; i < count; ++i) {
                const uint64_t older = random.Next() % draw.serials;
                const uint64_t newer = random.Next() % draw.serials;
                keys.emplace_back(older << 32 | newer, static_cast<uint32_t>(i));
            }
            std::vector<PackedKey> expected = keys;
            std::ranges::sort(expected);
            SortPackedKeys(keys, spare);
            ASSERT_EQ(keys, expected) << draw.what << ", " << count << " keys";
        }
    }
}

}  // namespace
}  // namespace gloam
