// The quick slots, and the selection that a pad moves among them.
#include "game/actors/character.h"
#include "game/combat/buff.h"
#include "game/core/file_based_prefs.h"
#include "game/items/so_item_usable.h"
#include "game/player/player_input_manager.h"
#include "game/ui/sfx_controller.h"

namespace gloam {
namespace {

constexpr int kNoSlot = -1;
// The search reaches at most four slots to either side, so a filled slot five away is not found.
constexpr int kFarthestNeighbour = 4;

std::string SelectionKey(const Character& hero) {
    return Format("curUsableIndex_{0}", hero.PlayerID());
}

// An index outside `usables` counts as empty, so callers may pass `kNoSlot` or step past either
// end without clamping.
bool IsFilled(const Character& hero, int slot) {
    return HasIndex(hero.usables, slot) && hero.usables[slot];
}

}  // namespace

void Character::RefreshQuickSlots() {
    if (PIM()) PIM()->UpdateSlots(this);
}

void Character::InitUsableSlots() {
    if (!usables.empty()) {
        curUsableIndex = FileBasedPrefs::GetInt(SelectionKey(*this));
        // The saved slot may be empty by now. The search then starts from slot 0, and its result
        // is stored even when it is `kNoSlot`.
        if (!IsFilled(*this, curUsableIndex)) {
            UsableFoundNeighbour(0);
            SaveCurUsableIndex();
        }
    }
    RefreshQuickSlots();
}

void Character::SaveCurUsableIndex() {
    FileBasedPrefs::SetInt(SelectionKey(*this), curUsableIndex);
}

// Looking one way only skips the slot itself; at equal distance the right side wins.
int Character::UsableGetNeighbour(int index, bool left, bool right) const {
    // From slot 2, looking both ways tries 2, 3, 1, 4, 0 and so on, while looking right tries 3,
    // 4, 5, 6.
    for (int distance = left != right ? 1 : 0; distance <= kFarthestNeighbour; ++distance) {
        if (right && IsFilled(*this, index + distance)) return index + distance;
        if (left && IsFilled(*this, index - distance)) return index - distance;
    }
    return kNoSlot;
}

void Character::UsableFoundNeighbour(int index) {
    curUsableIndex = UsableGetNeighbour(index, true, true);
}

void Character::UsableFoundNeighbour() {
    UsableFoundNeighbour(curUsableIndex);
}

void Character::UsableMoveSelection(bool right) {
    const int neighbour = UsableGetNeighbour(curUsableIndex, !right, right);
    // With nothing filled on that side the selection stays put; it does not wrap round.
    if (neighbour != kNoSlot) curUsableIndex = neighbour;
}

void Character::UseQuickSlot(int index) {
    if (index >= usablesSize || !IsFilled(*this, index) || usables[index]->passive) return;
    // Held by value: the replacement below overwrites the slot itself, and a reference into
    // `usables` would change while it is still being compared.
    const Shared<SO_ItemUsable> item = usables[index];
    AddEffect(item->EffectFor(*this));
    if (SFXController::Instance) SFXController::Instance->PlaySFX(item->useSound);
    // The stock at the base pays for what the run uses.
    if (FileBasedPrefs::GetInt(item->Name) >= 2) FileBasedPrefs::AddInt(item->Name, -1);

    if (--item->count > 0) return;
    RemoveFirst(inventory, item);
    std::ranges::replace(usables, item, Shared<SO_ItemUsable>());
    // The slot just used is empty now, so the search from it finds a neighbour, the right one
    // first. A hero without a selection keeps none.
    if (curUsableIndex != kNoSlot) UsableFoundNeighbour(index);
}

}  // namespace gloam
