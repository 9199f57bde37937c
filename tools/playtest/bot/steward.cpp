#include "playtest/bot/steward.h"

#include "game/actors/character.h"
#include "game/base/attribute_row.h"
#include "game/base/base_manager.h"
#include "game/base/building.h"
#include "game/base/chose_chars_manager.h"
#include "game/base/hero_progress.h"
#include "game/core/fading.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/world/locations_class.h"
#include "game/world/world_manager.h"
#include "platform/input/virtual_input.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

constexpr float kSceneSeconds = 30;
constexpr float kClickSeconds = 0.3f;
constexpr int kAttempts = 3;
constexpr int kMostQuests = 10;

const std::array<std::string, kAttributeCount> kAttributeNames{"end", "str", "agi", "int"};

// What makes the hero stronger, and so what a player saves up for, with the pockets that carry potions into a fight;
// the hero's own class building is added.
constexpr std::array kWorthBuilding{"attributes", "hsptl",   "pockets",    "fght",
                                    "crit",       "defence", "critChance", "critDmg"};

bool IsShown(const Ref<SceneObject>& widget) {
    return widget && widget->ActiveInHierarchy();
}

}  // namespace

std::string Steward::SetOut(bool firstVisit, bool fellEarly) {
    bought_.clear();
    stepBack_ = fellEarly;
    Await("Base");
    ReadQuests();
    // The coffer fills by the hour; on the first visit it is left alone, so that the first run is a fresh hero's.
    if (!firstVisit && BaseManager::Instance->curGold > 0) Click(BaseManager::Instance->btnGold->Owner());
    if (!frugal_) Build();
    // Whatever window came up over the base is closed as a player would.
    for (int attempt = 0; attempt < kAttempts && Scene::Name() == "Base"; ++attempt) {
        if (attempt > 0) {
            VirtualInput::Press(Key::escape);
            playtest_.RunFrames(2);
            VirtualInput::Release(Key::escape);
            playtest_.RunFor(kClickSeconds);
        }
        Click(BaseManager::Instance->btn_next->Owner());
        playtest_.RunUntil([] { return Scene::Name() != "Base"; }, kSceneSeconds / kAttempts);
    }
    Await("characters");
    Train();
    Click(Scene::FindComponent<ChoseCharsManager>()->NextButton->Owner());
    const auto begun = [] {
        const Ref<GameManager> game = GameManager::Instance;
        const Ref<Character> hero = game ? game->Player_Mine() : nullptr;
        return hero && hero->initialed;
    };
    // With only the first location open, the map sends the hero straight on.
    const auto choosing = [] { return Scene::Name() == "world" && Scene::FindComponent<WorldManager>(); };
    if (playtest_.RunUntil([&] { return choosing() || begun(); }, kSceneSeconds)) playtest_.RunFor(1);
    if (choosing() && !Fading::Instance->IsLeaving()) ChooseLocation();
    if (!playtest_.RunUntil(begun, kSceneSeconds)) Playtest::Fail("no run began from " + Scene::Name());
    std::string bought;
    for (const std::string& item : bought_) bought += (bought.empty() ? "" : " ") + item;
    return bought;
}

// The daily quests come up over the base after the first runs: what is ready is claimed, and the list closed.
void Steward::ReadQuests() {
    const Ref<SceneObject> list = BaseManager::Instance->QuestsListObject;
    for (int claimed = 0; IsShown(list) && claimed < kMostQuests; ++claimed) {
        const Ref<SceneObject> claim = Arguments({"Claim"}).FindObject(0);
        if (!IsShown(claim) || !claim->GetComponent<Button>()->interactable) break;
        Click(claim);
    }
    if (IsShown(list)) Click(Arguments({"CloseQuests"}).Object(0));
}

// The cheapest building worth having, over and over, until none is affordable.
void Steward::Build() {
    BaseManager& base = *BaseManager::Instance;
    const std::string own = std::string(HeroProgress(class_).BuildingKey()).substr(4);
    for (;;) {
        int cheapest = -1;
        for (int index = 0; index < Count(base.buildingsDB); ++index) {
            const Building& building = *base.buildingsDB[index];
            const bool worth = building.nameID == own || Contains(kWorthBuilding, building.nameID);
            if (!worth || building.IsComplete() || !building.IsAffordable()) continue;
            if (!base.buildButtonsDB[index]->interactable) continue;
            if (cheapest < 0 || building.NextPrice() < base.buildingsDB[cheapest]->NextPrice()) cheapest = index;
        }
        if (cheapest < 0) return;
        const Ref<Building> building = base.buildingsDB[cheapest];
        const int level = building->lvl;
        Click(base.buildButtonsDB[cheapest]->Owner());
        Click(Arguments({"BuildingPanel/Buy"}).Object(0));
        if (building->lvl == level) Playtest::Fail("the base would not build " + building->nameID);
        bought_.push_back(building->nameID + std::to_string(building->lvl));
    }
}

// Points go to the main attribute, endurance and strength, whichever is lowest, and else to any that can still grow.
// Strength is the only attribute that makes a hero's damage greater, and a caster's spells carry that damage too.
void Steward::Train() {
    ChoseCharsManager& screen = *Scene::FindComponent<ChoseCharsManager>();
    if (screen.classIndex != static_cast<int>(class_))
        Click(screen.classes.at(static_cast<int>(class_)).button->Owner());
    const HeroProgress hero(class_);
    const Attribute main = hero.MainAttribute();
    for (;;) {
        std::vector<Attribute> wanted{main, Attribute::endurance};
        if (main != Attribute::strength) wanted.push_back(Attribute::strength);
        std::ranges::stable_sort(wanted, {}, [&](Attribute a) { return hero.Value(a); });
        for (int index = 0; index < kAttributeCount; ++index) {
            if (!Contains(wanted, static_cast<Attribute>(index))) wanted.push_back(static_cast<Attribute>(index));
        }
        const auto raisable = std::ranges::find_if(wanted, [&](Attribute a) {
            const Ref<AttributeRow> row = screen.attributes.at(static_cast<int>(a));
            return IsShown(row->button->Owner()) && row->button->interactable;
        });
        if (raisable == wanted.end()) return;
        const int points = hero.Points();
        Click(screen.attributes.at(static_cast<int>(*raisable))->button->Owner());
        if (hero.Points() == points) return;
        bought_.push_back(kAttributeNames.at(static_cast<int>(*raisable)) + std::to_string(hero.Value(*raisable)));
    }
}

// The story goes on where it was left: at the last story card that is open.
void Steward::ChooseLocation() {
    WorldManager& map = *WorldManager::Instance;
    std::vector<Ref<LocationsClass>> open;
    for (const Ref<LocationsClass>& card : map.locationsList) {
        const bool asked = location_.empty() || EnumName(card->location) == location_;
        if (asked && card->Opened() && !card->Endless && !card->BossArena && !card->IsTower()) open.push_back(card);
    }
    if (open.empty()) Playtest::Fail("no story location is open");
    const Ref<LocationsClass> furthest = open.at(stepBack_ && Count(open) > 1 ? Count(open) - 2 : Count(open) - 1);
    Click(furthest->Owner());
    Click(Arguments({"Onward"}).Object(0));
}

void Steward::Click(Ref<SceneObject> widget) {
    if (!widget) Playtest::Fail("the bot found nothing to click in " + Scene::Name());
    VirtualInput::MoveMouse(Widget::Of(widget)->ScreenRect().Center());
    playtest_.RunFrames(1);
    VirtualInput::Press(MouseButton::left);
    playtest_.RunFrames(2);
    VirtualInput::Release(MouseButton::left);
    playtest_.RunFor(kClickSeconds);
}

void Steward::Await(const std::string& scene) {
    if (!playtest_.RunUntil([&] { return Scene::Name() == scene; }, kSceneSeconds)) {
        Playtest::Fail("expected " + scene + ", but the game stays in " + Scene::Name());
    }
    playtest_.RunFor(1);
}

}  // namespace gloam
