// The screens of a run: notices, the popups of events, perk cards and the bag.
#include "game/actors/character.h"
#include "game/base/passive_skill_card.h"
#include "game/base/passive_skills_ui.h"
#include "game/base/perk_offer.h"
#include "game/combat/buff.h"
#include "game/core/game_manager.h"
#include "game/items/inventory_manager.h"
#include "game/items/so_item_shield.h"
#include "game/items/so_item_usable.h"
#include "game/items/so_item_weapon.h"
#include "game/items/worn_slots.h"
#include "game/ui/popup_events_manager.h"
#include "game/world/dialogue_system.h"
#include "game/world/tutorial/location_manager_tutorial_light.h"
#include "game/world/tutorial/tutorial_new.h"
#include "platform/widgets/widgets.h"
#include "playtest/bot/bot.h"

namespace gloam {
namespace {

constexpr float kScreenSeconds = 0.4f;
constexpr float kHungry = 0.5f;

bool IsUpgrade(const Character& hero, const Shared<SO_Item>& item) {
    const int slot = worn::SlotFor(hero, item);
    if (slot == 0 || !worn::SuitsClass(hero, item) || !item->curseEffects.empty()) return false;
    if (const auto weapon = item.As<SO_ItemWeapon>(); weapon && weapon->weaponType != hero.weaponType) return false;
    const Shared<SO_Item> current = worn::In(hero, worn::Resolve(hero, slot));
    return !current || current->Price() < item->Price();
}

bool IsMeal(const Character& hero, const Shared<SO_Item>& item) {
    const auto usable = item.As<SO_ItemUsable>();
    if (!usable || usable->passive || !usable->effect || hero.HP > hero.HP_max() * kHungry) return false;
    const BuffTypes type = usable->effect->buffType;
    return type == BuffTypes::HP_add || (type == BuffTypes::HP_reg && !hero.BuffsContainsType(type));
}

}  // namespace

// A widget may be covered or still on its way in; a player would simply try again.
void Bot::Click(Ref<SceneObject> widget, MouseButton button) {
    hands_.Apply();
    VirtualInput::MoveMouse(Widget::Of(widget)->ScreenRect().Center());
    playtest_.RunFrames(1);
    hands_.Hold(button);
    Pause();
}

void Bot::Pause() {
    hands_.Apply();
    playtest_.RunFrames(2);
    hands_.Apply();
    playtest_.RunFor(kScreenSeconds);
    floor_.seconds += kScreenSeconds;
    floor_.lastStep = Now();
}

bool Bot::AnswerScreens() {
    const GameManager& game = *GameManager::Instance;
    if (FollowLesson()) return true;
    if (game.passiveSkillsUI->IsActive()) {
        Click(game.passiveSkillsUI->skillsUI.front()->btn_activateSkill->Owner());
    } else if (game.HelloWorldGo->ActiveInHierarchy()) {
        Click(game.HelloWorldGo->GetComponentInChildren<Button>()->Owner());
    } else if (const Ref<PopupEventsManager> popup = PopupEventsManager::Instance(); popup && popup->IsOpen()) {
        // What the popup gives is in the bag already; its button ends the standstill.
        Click(popup->_defaultSelected->Owner());
    } else if (game.screenState != ScreenStates::GAME && !game.passiveSkillsUI->IsVisible()) {
        hands_.Tap(Key::escape);
        Pause();
    } else {
        return game.passiveSkillsUI->IsVisible();
    }
    return true;
}

// The tutorial's pages, the mentor's questions and the marks that show what to press.
bool Bot::FollowLesson() {
    const Ref<DialogueSystem> dialogue = DialogueSystem::Instance;
    if (dialogue && dialogue->show && dialogue->AnswersContainer) {
        for (const Ref<SceneObject>& answer : dialogue->AnswersContainer->Children()) {
            if (!answer->ActiveInHierarchy()) continue;
            Click(answer);
            return true;
        }
    }
    const Ref<LocationManager_TutorialLight> lesson = Scene::FindComponent<LocationManager_TutorialLight>();
    if (!lesson) return false;
    if (lesson->tutorial && lesson->tutorial->showed && lesson->tutorial->canClose) {
        hands_.Tap(Key::e);
        Pause();
        return true;
    }
    for (const Ref<SceneObject>& mark : lesson->knobObjects) {
        if (!mark || !mark->ActiveInHierarchy()) continue;
        Click(mark->Parent());
        return true;
    }
    return false;
}

// On a shared screen the cards of both heroes are offered here, one after the other.
bool Bot::TakePerk() {
    const auto earned = [](const Ref<Character>& hero) { return hero && hero->HasEarnedPerk(); };
    if (std::ranges::none_of(GameManager::Instance->Player_Local(), earned)) return false;
    const Ref<PerkOffer> offer = Scene::FindComponent<PerkOffer>();
    if (!offer || !offer->button->ActiveInHierarchy()) return false;
    Click(offer->button);
    return true;
}

// A right click wears or uses an item. Each piece of gear is tried once, so two cannot keep replacing each other.
bool Bot::SortOutBag() {
    if (Now() < nextBagVisit_) return false;
    nextBagVisit_ = Now() + 2;
    // What the hero no longer has cannot come back (what is picked up again is a copy), and would be kept only here.
    std::erase_if(triedGear_, [&](const Shared<SO_Item>& item) {
        return !Contains(hero_->inventory, item) &&
               std::ranges::none_of(hero_->equiped, [&](const auto& worn) { return worn == item; });
    });
    const auto found = std::ranges::find_if(hero_->inventory, [&](const Shared<SO_Item>& item) {
        return item && (IsMeal(*hero_, item) || (!Contains(triedGear_, item) && IsUpgrade(*hero_, item)));
    });
    if (found == hero_->inventory.end()) return false;
    const Shared<SO_Item> item = triedGear_.emplace_back(*found);

    hands_.Tap(Key::tab);
    Pause();
    const Ref<GameManager> game = GameManager::Instance;
    if (!game || !hero_ || !game->Inventory->IsShown() || !Contains(hero_->inventory, item)) return true;
    // What the item takes the place of comes back into the bag as a copy, which is not tried again either: a
    // two-handed weapon and a shield dearer than it would otherwise take each other's place for good.
    const std::vector<Shared<SO_Item>> before = hero_->inventory;
    Click(game->Inventory->invSizeRect->Owner()->Child(IndexOf(hero_->inventory, item)), MouseButton::right);
    if (!hero_) return true;
    for (const Shared<SO_Item>& back : hero_->inventory) {
        if (back && !Contains(before, back)) triedGear_.push_back(back);
    }
    return true;
}

}  // namespace gloam
