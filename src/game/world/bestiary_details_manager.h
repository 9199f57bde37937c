// The details of one kind, which slide in over the bestiary's list: its rank, its stats at any level and as any
// variant, and five tabs that its rank and the library open one by one.
#pragma once

#include "game/actors/mob_types.h"
#include "game/core/locations.h"
#include "game/core/serialized_dictionary.h"
#include "platform/scene/scene.h"

namespace gloam {

class AIBehaviorDataUI;
class AIBehaviorDatabase;
class AudioClip;
class BasicListAdapterBestiary;
class CreaturePicture;
class Image;
class InputField;
class ItemShortDataUI;
class Label;
class LocationDataUI;
class Mob;
class SO_Item;
class ScrollView;
class Slider;
class Sprite;
class UpgradeDataUI;
struct MobUpperData;

using LocationSpriteDictionary = SerializedDictionary<Locations, Shared<Sprite>>;

class BestiaryDetailsManager : public Component {
public:
    enum class DescrTabs { description, locations, upgrades, skills, drop };
    enum class ItemTabs { weapons, armor, helmets, usables, trash };

    Ref<BasicListAdapterBestiary> list;
    Ref<AIBehaviorDatabase> behDatabase;
    LocationSpriteDictionary allLocationIcons, mainLocationTiles;
    Shared<Sprite> mainLocation_default;
    std::vector<Shared<Sprite>> ranksIcons;
    Ref<Mob> creatureForManualSelect;  // For trying a layout out: shown in place of any other kind.

    // The header. The lists go by rank.
    Ref<CreaturePicture> img_creaturePreview;
    Ref<Image> img_rankIcon, img_locationBackground;
    Ref<Label> txt_title, txt_score;
    std::vector<Ref<Label>> ranksCountText;
    std::vector<Ref<Image>> ranksIconsText, img_scoreProgress;

    // The stats. The slider's parent is hidden until the rank allows other levels.
    Ref<Label> txtDet_type, txtDet_xp, txtDet_hp, txtDet_mp, txtDet_damage, txtDet_def, txtDet_pois, txtDet_pert;
    Ref<Label> txtDet_speedMove, txtDet_speedAtck, txtDet_lvlMin, txtDet_lvlMax;
    Ref<Slider> detLvl_slider;
    Ref<InputField> detLvl_inputField;

    // The tabs. The icons and their marks begin with the second.
    std::vector<Ref<Image>> tabsButtons, tabsIcons, tabsIconsRankRequires;
    Ref<Label> tabTitle, upperCountText;
    Ref<ScrollView> scrollRootRect;
    Ref<SceneObject> tabsContantRoot, itemTabsPanel;
    std::vector<Ref<SceneObject>> itemTabsButtons;
    Ref<Label> tabsPrefab_descr;
    Ref<LocationDataUI> tabsPrefab_location;
    Ref<UpgradeDataUI> tabsPrefab_upgrades;
    Ref<AIBehaviorDataUI> tabsPrefab_skills;
    Ref<ItemShortDataUI> tabsPrefab_drop;

    Color colorPriorityNormal, colorPriorityUpper, colorPriorityElite;
    Shared<AudioClip> sfx_showLocationsList, sfx_changeSortMod, sfx_showDetails, sfx_hideDetails;
    Shared<AudioClip> sfx_changeTabsMain, sfx_changeTabItems;

    bool isShowed = false;
    Ref<Mob> tempCreature;
    MobUppers tempUpper = MobUppers::normal;
    int selectedLvl = 0;
    DescrTabs tab = DescrTabs::description;
    ItemTabs itemTab = ItemTabs::weapons;

    // Opening, the header and the stats (bestiary_details_manager.cpp)
    void OnCreate() override;
    void OnDisable() override { isShowed = false; }
    // For the kind that is shown already, this closes the details.
    void ShowBestiaryDetails(Ref<Mob> creature);
    void HideBestiaryDetails();
    void DrawCreatureDetails(Ref<Mob> creature, MobUppers upper);
    void ManualSelectCreature();
    void OnChangeSliderValue();
    void OnChangeInputFieldValue();
    Shared<Sprite> IconOf(Locations location) const;
    Color TitleColor(const Mob& kind, MobUppers upper) const;

    // The tabs (bestiary_details_manager_tabs.cpp)
    void SelectTab(int index);
    static int RankFor(DescrTabs tab);
    std::vector<Ref<UpgradeDataUI>> VariantRows() const;
    void ChangeActiveUpper(Ref<SceneObject> active);
    void InitializeItems();
    void SelectItemTab(int index);
    void SelectItemTab_Next();

private:
    static constexpr int kItemTabs = 5;

    void ResetLevel();
    void DrawRank();
    void DrawPicture(const MobUpperData& variant);
    void DrawStats(const MobUpperData& variant);

    void ClearRows();
    void FillTab();
    void AddText(const std::string& text);
    void AddRefusal(const std::string& reason);
    void AddRankRefusal(DescrTabs shown);
    void AddHaunts();
    void AddVariants();
    void AddBehaviours();

    float defaultPreviewSize = 0;
    std::array<std::vector<Shared<SO_Item>>, kItemTabs> drops_;
    int itemsFirstIndex = 0;
};

}  // namespace gloam
