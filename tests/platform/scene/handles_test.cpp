#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/scene/ref.h"

namespace gloam {
namespace {

struct Tenant : Object {};

// A scene change leaves most of the table without tenants and gives its pages back; they read as zeros when next
// touched, and a handle to a tenant from before must still never take a new one for its own.
TEST(Handles, ATableGivenBackKeepsHandlesToGoneTenantsFalse) {
    constexpr std::size_t kCount = 20000;
    std::vector<std::unique_ptr<Tenant>> tenants;
    std::vector<AnyRef> handles;
    for (int round = 0; round < 3; ++round) {
        // The new tenants take the slots of the gone ones, on pages that were given back.
        const std::size_t before = handles.size();
        for (std::size_t i = 0; i < kCount; ++i) {
            handles.emplace_back(tenants.emplace_back(std::make_unique<Tenant>()).get());
        }
        for (std::size_t i = 1; i < before; ++i) ASSERT_FALSE(handles[i]) << "round " << round << ", " << i;
        for (std::size_t i = before; i < handles.size(); ++i) ASSERT_TRUE(handles[i]) << "round " << round;

        const std::size_t resident = ResidentHandleSlotBytes();
        // One tenant stays, among the first, as what outlives a scene does.
        tenants.erase(tenants.begin() + 1, tenants.end());
        GiveBackVacantHandleSlots();
        EXPECT_LT(ResidentHandleSlotBytes(), resident / 4) << "round " << round;
        ASSERT_TRUE(handles[0]);
    }
}

}  // namespace
}  // namespace gloam
