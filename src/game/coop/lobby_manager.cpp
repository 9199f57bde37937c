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

int LobbyManager::FirstFreeColor(int index, std::span<const int> taken) {
    for (int step = 0; step < kColorCount; ++step) {
        const int color = (index + step) % kColorCount;
        if (!Contains(taken, color)) return color;
    }
    return 0;
}

int LobbyManager::CheckSelectedColor(Ref<NetEntity> entity, int index) {
    index = std::clamp(index, 0, kColorCount);
    if (!Instance || !entity || !entity->IsOwner()) return index;
    Instance->otherPlayersColors = GetOtherPlayersColor(entity);
    // Two players who took one colour at once would chase each other through the table, so the host keeps its own.
    if (Network::IsHost() && index == entity->GetState<IPlayerInfo>().ColorIndex()) return index % kColorCount;
    return FirstFreeColor(index, Instance->otherPlayersColors);
}

bool LobbyManager::CheckStaticLocation(std::string_view sceneID) {
    return Contains(kStaticScenes, sceneID);
}

}  // namespace gloam
