/*
 * Keeps a building's level and draws its node in the tree. OnCreate fills in the prices and reads
 * the stored level; LoadBuilding then clamps that level and redraws everything from it, either as
 * a site or as a built node. UpBuilding raises the level, redraws and saves. The look depends on
 * the money in the prefs and on the parent's level as well, so a change in either shows only after
 * another LoadBuilding. Roads, icons and labels are moved once into shared containers, and later
 * redraws must not shift them again.
 */
#include "game/base/building.h"

#include "game/base/base_manager.h"
#include "game/base/hero_progress.h"
#include "game/core/file_based_prefs.h"
#include "game/core/texts.h"
#include "game/saving/achievements_manager.h"
#include "game/ui/menu_tools.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/sprite.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT_ENUM(Building::UpdTypes, automatic, manual, character);

REFLECT(Building::BuildingLvl) {
    FIELDS(price, upgradeValue);
}

REFLECT(Building, Component) {
    FIELDS(nameID, _localizationID, icon, levels, corridor, colorMod_Prefab, canUpgradeColor, fullUpgradeColor,
           defColor, corridorsContainer, iconsContainer, updType, Parent, iconImage, txt, maxAutoLvl, autoLvl_defPrice,
           autoLvl_priceStep, autoLvl_lvlBonusStep, sfx_build, sfx_upgrade, defScale);
}

namespace {

using menu::Grey;

constexpr float kNodeSize = 128;
constexpr float kUpgradableNodeSize = 135;
constexpr float kMaxLevelOutline = 3;
constexpr float kPulseGrowth = 1.3f;
constexpr float kPulseTolerance = 0.1f;
constexpr float kPulseSwellBonus = 2;
constexpr float kIconPulseSpeed = 7.5f;
constexpr float kTextPulseSpeed = 6.3f;
// A road that climbs to the terrace above runs at most this far across, which takes it up between the buildings of
// the lower terrace; one to a parent further aside leaves and meets the plinths at their sides nearer each other.
constexpr float kWidestClimb = 90;

constexpr std::pair<std::string_view, int> kAchievementLevels[] = {
    {"war", 25}, {"arch", 25}, {"wzrd", 25}, {"boat", 4}};

bool IsBlank(std::string_view value) {
    return text::Trim(value).empty();
}

}  // namespace

void Building::OnCreate() {
    if (updType == UpdTypes::automatic && maxAutoLvl >= 1) {
        levels.resize(maxAutoLvl);
        // With the default 500 and 300, row 0 costs 500, row 1 costs 800 and row 3 costs 1400.
        // Only the price is overwritten, so an upgradeValue already set in a kept row stays.
        for (int row = 0; row < maxAutoLvl; ++row) levels[row].price = autoLvl_defPrice + autoLvl_priceStep * row;
    }
    LoadBuildingPrefs();
}

void Building::Validate() const {
    if (nameID.empty()) return;
    for (const std::string& term : {"Fortress/Buildings/" + _localizationID, "Fortress/Descs/" + _localizationID,
                                    "Fortress/Upgrades/" + _localizationID + "/0"}) {
        if (!Localization::Has(term)) throw DataError("the building lacks the term " + term);
    }
    // With more rows than the cap, LoadBuilding would hold the level below Count(levels) and
    // IsComplete could never become true.
    if (updType == UpdTypes::character && Count(levels) > LevelCap()) throw DataError("a class has too many levels");
}

void Building::LoadBuildingPrefs() {
    // The stored number is taken as it is; LoadBuilding brings it into range.
    lvl = FileBasedPrefs::GetInt("bld_" + nameID);
}

void Building::SaveBuildingPrefs() const {
    FileBasedPrefs::SetInt("bld_" + nameID, lvl);
}

void Building::UpBuilding() {
    // The sound is chosen before the level rises, since level 0 is what tells building from
    // upgrading.
    menu::Play(lvl > 0 ? sfx_upgrade : sfx_build);
    ++lvl;
    // Clamps the new level, so it has to run before the save; otherwise a level above the cap
    // could be stored.
    LoadBuilding();
    SaveBuildingPrefs();
}

bool Building::IsAffordable() const {
    // IsComplete must be asked first: at the last level NextPrice would read past the end of
    // levels, and at() would throw. A complete building therefore counts as affordable, which
    // CreateChildImage relies on for its bright icon.
    return IsComplete() || FileBasedPrefs::GetInt("money") >= NextPrice();
}

int Building::LevelCap() const {
    if (updType == UpdTypes::character) return HeroProgress::kMaxSkillLevel;
    return updType == UpdTypes::automatic ? maxAutoLvl : Count(levels);
}

void Building::LoadBuilding() {
    lvl = Clamp(lvl, 0, LevelCap());
    // Comes before DrawSite, which may call it again with an empty sprite to hide a site that
    // can't be built yet.
    CreateChildImage(icon);
    txt->SetText("");
    iconImage->grey = lvl == 0;
    lvl == 0 ? DrawSite() : DrawBuilt();
}

void Building::DrawSite() {
    // A site opens once its parent has been built. Without a Parent, a building at level 0 is not
    // buildable and stays hidden.
    const bool buildable = Parent && Parent->lvl >= 1;
    const Ref<Image> plot = GetComponent<Image>();
    plot->sprite = BaseManager::Instance->butImageClosed;
    plot->color = buildable ? Grey(0.4f, 0.8f) : Grey(0.2f, 0.5f);
    GetComponent<Button>()->interactable = buildable;
    if (buildable) return;
    for (const Ref<SceneObject>& road : corridor) road->SetActive(false);
    CreateChildImage({});
}

void Building::DrawBuilt() {
    for (const Ref<SceneObject>& road : corridor) LayCorridor(road);
    GetComponent<Image>()->color = defColor;
    GetComponent<Button>()->interactable = true;
    txt->SetText(IsComplete() ? "<color=orange><size=23>MAX</size></color>" : ToText(lvl));
    if (IsComplete()) txt->outline = kMaxLevelOutline;
    ReportAchievement();
}

// The road's picture lies along x, and is stretched from this node to its parent. A straight road to a parent far
// aside would cross the building that stands between them.
void Building::LayCorridor(Ref<SceneObject> road) {
    road->SetActive(true);
    road->GetComponent<Image>()->color = Grey(0.6f);
    // A road already in the container has been laid. Going on would add the sideways shift to its
    // offset a second time. The first pass needs a Parent.
    if (road->Parent() == corridorsContainer) return;
    Vec2 toParent = Parent->GetComponent<Widget>()->offset - GetComponent<Widget>()->offset;
    // Both ends move inwards by the same amount, at most half a node. For a parent at (150, 200),
    // aside is (150 - 90) / 2 = 30, so the road starts 30 further right and spans (90, 200): about
    // 219 long at about 66 degrees. At 300 across, the shift stops at 64 and 172 remains. Level
    // roads stay straight.
    if (toParent.y != 0 && std::abs(toParent.x) > kWidestClimb) {
        const float aside =
            std::copysign(std::min((std::abs(toParent.x) - kWidestClimb) / 2, kNodeSize / 2), toParent.x);
        Widget::Of(road)->offset.x += aside;
        toParent.x -= 2 * aside;
    }
    Widget::Of(road)->width = toParent.Length();
    road->SetLocalAngle(std::atan2(toParent.y, toParent.x) * kRadToDeg);
    MoveToLayer(road, corridorsContainer);
    road->SetAsFirstSibling();
}

void Building::MoveToLayer(Ref<SceneObject> part, Ref<SceneObject> layer) const {
    // Makes the move happen once; on a redraw the node's offset would otherwise be added again.
    if (part->Parent() == layer) return;
    // The part keeps its offset relative to this node, and adding the node's own offset turns that
    // into a position in the layer. This needs the layer and the node's parent to share an origin.
    part->SetParent(layer, Keep::LocalPose);
    Widget::Of(part)->offset += GetComponent<Widget>()->offset;
}

void Building::CreateChildImage(Shared<Sprite> shown) {
    const bool affordable = IsAffordable();
    // Splits three looks for a built node. At level 3 with a price of 1400, 1500 in money gives
    // the larger frame and canUpgradeColor, while 1000 gives the normal frame and no tint. A
    // complete building gets the normal frame with fullUpgradeColor.
    const bool upgradable = affordable && !IsComplete();
    if (!colorMod) colorMod = Instantiate(colorMod_Prefab, Owner());
    iconImage->sprite = shown;
    colorMod->color = !shown         ? colors::kClear
                      : IsComplete() ? fullUpgradeColor
                      : affordable   ? canUpgradeColor
                                     : colors::kClear;
    if (!shown) {
        iconImage->color = colors::kClear;
    } else if (lvl == 0) {
        iconImage->color = affordable ? Grey(0.55f) : Grey(0.4f, 0.8f);
    } else {
        const BaseManager& base = *BaseManager::Instance;
        const float size = upgradable ? kUpgradableNodeSize : kNodeSize;
        GetComponent<Image>()->sprite = upgradable ? base.butImageOpened_CanBuild : base.butImageOpened;
        GetComponent<Widget>()->SetSize({size, size});
        iconImage->color = affordable ? Grey(0.9f) : Grey(0.75f, 0.92f);
    }
    Owner()->Find("PlusIcon")->SetActive(upgradable && (!Parent || Parent->lvl >= 1));

    MoveToLayer(colorMod->Owner(), iconsContainer);
    colorMod->Owner()->SetAsFirstSibling();
    MoveToLayer(iconImage->Owner(), iconsContainer);
    MoveToLayer(txt->Owner(), iconsContainer);
}

void Building::ReportAchievement() const {
    for (const auto& [id, level] : kAchievementLevels) {
        // The level must match exactly, and the test runs on each redraw of a built node, so "war"
        // at 25 is sent again whenever it is redrawn, but not at 26.
        if (nameID == id && lvl == level) AchievementsManager::SendAchievement("ach_building_" + nameID);
    }
}

void Building::SizeOfIcon() {
    // Earlier pulses have to end first, or two routines would write the scale of the same part.
    StopAllRoutines();
    Start(Pulse(iconImage->Owner(), kIconPulseSpeed));
    Start(Pulse(txt->Owner(), kTextPulseSpeed));
}

Routine Building::Pulse(Ref<SceneObject> part, float speed) {
    float scale = defScale;
    for (const bool swelling : {true, false}) {
        const float aim = swelling ? defScale * kPulseGrowth : defScale;
        // Each step covers a share of what is left, so the aim is approached ever more slowly; the
        // tolerance ends the wait. With defScale 1 the part swells to about 1.2 of the aimed 1.3,
        // shrinks to about 1.1, and the last line sets it to exactly 1.
        while (std::abs(scale - aim) > kPulseTolerance) {
            part->SetLocalScale(scale);
            scale = Lerp(scale, aim, Time::Delta() * (swelling ? speed + kPulseSwellBonus : speed));
            co_await EndOfFrame();
        }
    }
    part->SetLocalScale(defScale);
}

std::string Building::GetLocalizedTitle() const {
    return Localize("Fortress/Buildings/" + _localizationID);
}

std::string Building::GetLocalizedDescription() const {
    return Localize("Fortress/Descs/" + _localizationID);
}

std::string Building::GetLocalizedUpgrade(int row, std::string_view altUpgradeValue) const {
    std::string found;
    // Walks down from the row until a text is found. For a character building, row 3 tries
    // Classes/1 for 3 and 2, Classes/0 for 1, and the building's own text 0 last.
    for (int n = row; n >= 0 && IsBlank(found); --n) {
        const std::string term = updType == UpdTypes::character && n > 0
                                     ? Format("Fortress/Upgrades/Classes/{0}", n == 1 ? 0 : 1)
                                     : Format("Fortress/Upgrades/{0}/{1}", _localizationID, n);
        if (Localization::Has(term)) found = Localize(term);
    }
    // The value belongs to the asked row even when the text came from a lower one. Without an
    // alternative value, a row outside levels throws.
    const std::string_view value = IsBlank(altUpgradeValue) ? levels.at(row).upgradeValue : altUpgradeValue;
    return value.empty() ? found : FillSlot(found, "VALUE", value);
}

}  // namespace gloam
