// The fixture of tests that play the screens between two runs, for a player who has just begun and has a map.
#pragma once

#include "platform/widgets/widgets.h"
#include "support/location_test.h"

namespace gloam {

class HomeTest : public LocationTest {
public:
    HomeTest() { Store({{"bld_base", 1}, {"bld_war", 1}, {"catacombs", 1}, {"cryptEndless", 1}}); }

    static void Store(std::initializer_list<std::pair<const char*, int>> values) {
        for (const auto& [key, value] : values) Prefs::SetInt(key, value);
    }

    static void ExpectStored(std::initializer_list<std::pair<const char*, int>> values) {
        for (const auto& [key, value] : values) EXPECT_EQ(Prefs::GetInt(key), value) << key;
    }

    template <class Manager>
    Manager& Open(std::string_view scene) {
        LoadScene(scene);
        RunFrames(2);
        return *Scene::FindComponent<Manager>();
    }
};

}  // namespace gloam
