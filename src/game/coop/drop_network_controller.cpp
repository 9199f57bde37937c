#include "game/coop/drop_network_controller.h"

#include "game/coop/hand_over.h"
#include "game/core/game_manager.h"
#include "game/items/item_drop.h"
#include "game/items/so_item_equip.h"
#include "game/items/so_item_usable.h"
#include "game/net_schema/net_events.h"
#include "game/saving/dungeon_saving.h"
#include "game/saving/saving_object.h"
#include "platform/replication/network.h"

namespace gloam {

REFLECT(DropNetworkController, NetBehaviour) {
    FIELDS(loadState);
}

namespace {
constexpr int kEffectsSent = 6;
// Coins have no effects, and their worth would not fit the count.
constexpr int kWorthSlot = 0;
constexpr int kMostWorth = 10000;
}  // namespace

ItemDrop& DropNetworkController::Drop() const {
    return *GetComponent<ItemDrop>();
}

void DropNetworkController::OnAttached() {
    State().DropTransform.Bind(Owner());
    if (IsOwner()) {
        if (GameManager::Instance) GameManager::Instance->allItems.push_back(&Drop());
        return WriteData();
    }
    if (loadState) State().AddCallback("ItemPath", [this] { ReadData(); });
    if (!loadState) {
        State().AddCallback("Type", [this] { ReadWorth(); });
        State().AddCallback("Effects[]", [this] { ReadWorth(); });
        ReadWorth();
    }
    State().AddCallback("isRecipe", [this] { OnRecipeChange(); });
    for (const char* counter :
         {"isPlayerDrop", "wasCreatedInFortress", "emptySlots", "upgradeProgress", "removedEffectsCount"}) {
        State().AddCallback(counter, [this] { ReadCounters(); });
    }
}

void DropNetworkController::WriteData() {
    if (!IsOwner()) return;
    if (Drop().item) {
        Start(WriteDataDelay());
    } else if (Drop().effect == DropEffect::ADD_GOLD) {
        // The kind, for an orb that became a coin on this peer.
        State().Type = static_cast<int>(DropEffect::ADD_GOLD);
        State().Effects[kWorthSlot] = ToText(Drop().Value);
    }
}

void DropNetworkController::ReadWorth() {
    const bool orb = Drop().effect == DropEffect::ADD_HP || Drop().effect == DropEffect::ADD_ST;
    if (orb && State().Type() == static_cast<int>(DropEffect::ADD_GOLD)) Drop().TurnToCoin();
    const std::optional<int> worth = ParseInt(State().Effects[kWorthSlot]());
    // Nothing is a worth that the owner gives: a hero's pickpocketing makes a pile of a share of none.
    if (worth) Drop().UpgradeCoinsState(std::clamp(*worth, 0, kMostWorth));
}

// One that a scene has laid out.
void DropNetworkController::OnFirstFrame() {
    if (!hand_over::IsDue(*this)) return;
    if (!Network::IsHost()) return Destroy(Owner());
    hand_over::Share(Owner(), false);
}

void DropNetworkController::WriteRecipe() {
    if (IsOwner()) State().isRecipe = true;
}

Routine DropNetworkController::WriteDataDelay() {
    const ItemDrop& drop = Drop();
    // Equipment gets its quality when the pickup is started.
    while (drop.item.As<SO_ItemEquip>() && !drop.isPlayerDrop && !drop.inited) co_await NextFrame();

    IDropState& state = State();
    state.ItemPath = drop.item->savingObjectPath;
    state.Type = static_cast<int>(drop.effect);
    state.isPlayerDrop = drop.isPlayerDrop;
    state.wasCreatedInFortress = drop.item->wasCreatedInFortress;
    if (const auto usable = drop.item.As<SO_ItemUsable>()) state.Count = usable->count;
    const auto gear = drop.item.As<SO_ItemEquip>();
    if (!gear) co_return;

    state.Quality = static_cast<int>(gear->Quality);
    const std::vector<std::string> effects = DungeonSaving::GetEffects(gear);
    for (int slot = 0; slot < kEffectsSent; ++slot) state.Effects[slot] = HasIndex(effects, slot) ? effects[slot] : "";
    state.upgradeProgress = gear->upgradeProgress;
    state.emptySlots = gear->emptySlotsCount;
    state.removedEffectsCount = gear->removedEffectsCount;
}

void DropNetworkController::ReadData() {
    IDropState& state = State();
    ItemDrop& drop = Drop();
    if (state.ItemPath().empty() || state.Type() > static_cast<int>(DropEffect::ADD_TOWER_MOD)) return;
    if (!Content::Load<SO_Item>(state.ItemPath())) return Log::Warning("A peer dropped something that is not an item");
    drop.InitRPC(state.ItemPath(), 1, static_cast<DropEffect>(state.Type()));
    // A floor recorded here keeps the item under its own path. A drop left without an item keeps its template's, or
    // its record would name something that no floor can be rebuilt from.
    if (const Ref<SavingObject> saved = GetComponent<SavingObject>(); saved && drop.item)
        saved->path = state.ItemPath();

    if (const auto usable = drop.item.As<SO_ItemUsable>()) usable->count = state.Count();
    if (drop.item.As<SO_ItemEquip>()) {
        std::vector<std::string> effects;
        for (int slot = 0; slot < kEffectsSent && !state.Effects[slot]().empty(); ++slot) {
            if (!Contains(effects, state.Effects[slot]())) effects.push_back(state.Effects[slot]());
        }
        drop.item = DungeonSaving::SetOnlyEffects(drop.item, static_cast<Qualities>(state.Quality()), effects);
    }
    ReadCounters();
    OnRecipeChange();
}

void DropNetworkController::ReadCounters() {
    ItemDrop& drop = Drop();
    drop.isPlayerDrop = State().isPlayerDrop();
    // Until ReadData has run, the item may be the definition that the template names.
    if (!drop.item || !drop.wasLoaded) return;
    drop.item->wasCreatedInFortress = State().wasCreatedInFortress();
    if (const auto gear = drop.item.As<SO_ItemEquip>()) {
        gear->upgradeProgress = State().upgradeProgress();
        gear->emptySlotsCount = State().emptySlots();
        gear->removedEffectsCount = State().removedEffectsCount();
    }
}

void DropNetworkController::OnRecipeChange() {
    if (State().isRecipe()) Drop().SetAsRecipe();
}

void DropNetworkController::OnGetItem() {
    const auto event = Event_OnGetItem::Create(Entity());
    event->IsRecipe = State().isRecipe();
    event->Send();
}

void DropNetworkController::OnEvent(const Event_OnGetItem& event) {
    if (!event.FromSelf() && event.IsRecipe() && Drop().IsItemKind()) ItemDrop::GetRecipe(Drop().item);
    Drop().MarkTaken();
    if (IsOwner()) Network::Destroy(Owner());
}

}  // namespace gloam
