/*
 * Keeps an NPC's dialogue list usable, stores how angry the trader is, and passes frame and
 * physics ticks to the AI brain. The anger lives in the stored preferences, not in the object, and
 * a trader's death overwrites it with a mark that later price changes respect.
 */
#include "game/world/npc.h"

#include "game/ai/ai_controller.h"
#include "game/core/character_statistic_database.h"
#include "game/core/file_based_prefs.h"
#include "game/world/dialogue_node.h"
#include "game/world/serialized_variable.h"
#include "game/world_objects/uo_shop.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {
namespace {

constexpr char kAngerKey[] = "tragerAngry";
constexpr int kTraderWasKilled = -1;
constexpr int kGreatestAnger = 10;

}  // namespace

REFLECT_ENUM(NPC::NPC_Type, _default, Mentor, Trader);
REFLECT(NPC, Mob) {
    FIELDS(Type, atFight, RangeObj, WeaponRightHandSprite, Dialogue, portrait, dialogueIndex, NodesList, RandomNodes);
}

void NPC::RefreshDialogueNodes() {
    std::erase_if(NodesList, [](const Shared<DialogueNode>& node) {
        return node->condition && node->removeIfConditionNotPerformed && !node->condition->IsPerformed();
    });
    // Clamped after the removal, since the list may have shrunk: index 5 with three nodes left
    // becomes 2. An empty list gives 0, which is also the place of the random node that may be put
    // in next.
    dialogueIndex = Clamp(dialogueIndex, 0, std::max(Count(NodesList) - 1, 0));
    CheckRandomNodes();
}

void NPC::CheckRandomNodes() {
    if (NodesList.empty() && !RandomNodes.empty()) NodesList = {Random::Pick(RandomNodes)};
}

void NPC::Trader_AngryPrices(bool increase) {
    const int anger = FileBasedPrefs::GetInt(kAngerKey);
    if (anger == kTraderWasKilled) return;
    // The lower bound of 0 keeps a falling anger from reaching -1, which stands for a killed
    // trader.
    FileBasedPrefs::SetInt(kAngerKey, Clamp(anger + (increase ? 1 : -1), 0, kGreatestAnger));
    if (!increase) return;
    CharacterStatisticDatabase::AddValue_All_Simple(StatisticTypesChilds::npcs_traderAttack);
    // Runs on every provocation, even when the anger already stands at its limit of 10.
    if (const Ref<UO_Shop> shop = GetComponentInChildren<UO_Shop>()) shop->RemovePlayerSoldItems();
}

void NPC::Death() {
    if (Type == NPC_Type::Trader) {
        FileBasedPrefs::SetInt(kAngerKey, kTraderWasKilled);
        CharacterStatisticDatabase::AddValue_All_Simple(StatisticTypes::killedNPCs);
    }
    Mob::Death();
}

void NPC::OnFrame() {
    // Does nothing while the controller is not an AIController.
    if (const Ref<AIController> brain = ctrl.As<AIController>()) brain->UpdateTick();
}

void NPC::OnPhysicsStep() {
    if (const Ref<AIController> brain = ctrl.As<AIController>()) brain->FixedUpdateTick();
}

}  // namespace gloam
