#include "game/coop/lobby_manager.h"

#include "game/coop/dungeon_network_manager.h"
#include "game/coop/lobby_player.h"
#include "platform/replication/network.h"

namespace gloam {

namespace {
constexpr std::string_view kStaticScenes[] = {"world",
                                              "_shop",
                                              "_miniBoss_JACK_Hunter",
                                              "_miniBoss_JACK",
                                              "_miniBoss_BUTCHER",
                                              "_miniBoss_DARK_WIZ",
                                              "_treasury1",
                                              "_treasury3",
                                              "_treasury4",
                                              "_treasury5",
                                              "_ambush",
                                              "_ambush2"};
}

REFLECT(LobbyManager, Component) {
    FIELDS(colors, minPlayers, maxPlayers);
}

void LobbyManager::Validate() const {
    if (Count(colors) != kColorCount) throw DataError(Format("the players need {0} colours", kColorCount));
}

void LobbyManager::OnCreate() {
    if (Instance) Destroy(Instance->Owner());
    Instance = this;
    Owner()->KeepAcrossScenes();
}

Color LobbyManager::ColorOf(int index) {
    return Instance && HasIndex(Instance->colors, index) ? Instance->colors[index] : colors::kWhite;
}

std::vector<int> LobbyManager::GetOtherPlayersColor(Ref<NetEntity> except) {
    std::vector<int> taken;
    if (!DungeonNetworkManager::Instance) return taken;
    for (const Ref<LobbyPlayer>& player : DungeonNetworkManager::Instance->lobbyPlayers) {
        if (player && player->IsAttached() && player->Entity() != except && player->initialed) {
            taken.push_back(player->playerColor());
        }
    }
    return taken;
}

// Steps past every colour that another player holds, and on from the start of the table after its end.
int LobbyManager::FirstFreeColor(int index, std::span<const int> taken, bool tell) {
    int color = index;
    for (int step = 0; step <= kColorCount; ++step, ++color) {
        if (color >= kColorCount) {
            if (tell) Log::Info("CheckSelectedColor FROM CheckSelectedColor (reset)");
            color = 0;
        }
        const auto holder = std::ranges::find(taken, color);
        if (holder == taken.end()) return color;
        if (tell) {
            Log::Info("[CheckSelectedColor] current index {0} is equals for player number {1} index ({2})", color,
                      holder - taken.begin(), *holder);
        }
    }
    return 0;
}

// Every refresh of the room asks again, most often the same: only a question that differs from the last one is
// written to the log, or a lobby's log would hold little else.
int LobbyManager::CheckSelectedColor(Ref<NetEntity> entity, int index, std::string_view asker) {
    index = std::clamp(index, 0, kColorCount);
    if (!Instance || !entity || !entity->IsOwner()) return index;
    const std::vector<int>& taken = Instance->otherPlayersColors = GetOtherPlayersColor(entity);
    // Two players who took one colour at once would chase each other through the table, so the host keeps its own.
    const bool keeps = Network::IsHost() && index == entity->GetState<IPlayerInfo>().ColorIndex();
    ColorQuestion question{entity, index, taken, keeps};
    const bool tell = Instance->lastQuestion_ != question;
    Instance->lastQuestion_ = std::move(question);

    if (tell && !asker.empty()) Log::Info("{0}", asker);
    if (tell) Log::Info("Founded count: {0}", Count(taken));
    const int color = keeps ? index % kColorCount : FirstFreeColor(index, taken, tell);
    if (tell) Log::Info("CheckSelectedColor : return {0}", color);
    return color;
}

bool LobbyManager::CheckStaticLocation(std::string_view sceneID) {
    return Contains(kStaticScenes, sceneID);
}

}  // namespace gloam
