// The players' colours, and which scenes have no generated floor. It outlives scenes; a newer one replaces it.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class NetEntity;

class LobbyManager : public Component {
public:
    static constexpr int kColorCount = 12;
    static inline Ref<LobbyManager> Instance;

    std::vector<Color> colors;
    std::vector<int> otherPlayersColors;
    int minPlayers = 2, maxPlayers = 4;

    // White for an index that the table lacks.
    static Color ColorOf(int index);
    // For the own player, the first colour from `index` on that nobody else has. The asker's line, if any, opens
    // what the check writes to the log.
    static int CheckSelectedColor(Ref<NetEntity> entity, int index, std::string_view asker = {});
    // Tells each colour that it passes, and a turn past the end of the table.
    static int FirstFreeColor(int index, std::span<const int> taken, bool tell = true);
    static std::vector<int> GetOtherPlayersColor(Ref<NetEntity> except);

    static bool CheckStaticLocation(std::string_view sceneID);
    static bool CheckStaticLocation() { return CheckStaticLocation(Scene::Name()); }

    void OnCreate() override;
    void Validate() const override;

private:
    struct ColorQuestion {
        Ref<NetEntity> entity;
        int index = 0;
        std::vector<int> taken;
        bool keeps = false;
        bool operator==(const ColorQuestion&) const = default;
    };
    std::optional<ColorQuestion> lastQuestion_;
};

}  // namespace gloam
