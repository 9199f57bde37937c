// The hero selection: each local player in turn picks a class, spends its free points on attributes and skills, and
// chooses one skill of each group. A purchase is stored at once.
#pragma once

#include "game/base/hero_progress.h"
#include "platform/scene/scene.h"

namespace gloam {

class AttributeRow;
class AudioClip;
class Button;
class CharacterStats_CharsScreen;
class Image;
class Label;
class MoneyGemsPanel;
class PetUI_controller;
class Skill;
class SkillsDataBase;
class Sprite;

class ChoseCharsManager : public Component {
public:
    static constexpr int CHARACTERS_COUNT = kCharacterClassCount;
    static constexpr int kNoSkill = -100;

    struct ClassEntry {
        Ref<Button> button;
        Ref<Label> points;  // Its parent is a badge in one of the two colours.
        std::string buildingName;
        Color skillsColor, enabled, disabled;
    };

    Ref<SceneObject> CameraPrefab, WarningWindow;
    Ref<PetUI_controller> PetsUI;
    Ref<SkillsDataBase> SkillsDB;
    Ref<CharacterStats_CharsScreen> CharacterStats;
    Ref<MoneyGemsPanel> moneyPanel;
    Ref<Button> BackButton, NextButton;

    std::vector<ClassEntry> classes;
    Shared<Sprite> ui_classBg_def, ui_classBg_Sel, ui_classBg_def_hasChar, ui_classBg_Sel_hasChar;
    std::vector<Ref<AttributeRow>> attributes;

    // Three speed attacks, three strength skills, three specials; and the details of the highlighted one.
    std::vector<Ref<Skill>> skillsUI;
    Shared<Sprite> skillBG_def, skillBG_selected;
    Color skillColor_def, skillColor_selected;
    Ref<SceneObject> UI_DeatilsSkills;
    Ref<Image> icon;
    Ref<Label> title, description, upgrade;
    Ref<Button> BuyButton, SelectButton;

    Ref<SceneObject> splitScreenActiveGo;
    Ref<Label> splitScreenActiveText;
    Ref<Image> splitScreenActiveFillImage;

    Shared<AudioClip> UI_effect, sfx_selectClass, sfx_upgradeAttribute, sfx_upgradeSkill, sfx_changeCurrentSkill;
    Shared<AudioClip> sfx_nextBase, sfx_nextWorld;

    int classIndex = 0;
    int _skillIndex = kNoSkill;
    int maxLvl = 0;  // Of the selected class's building.
    bool initialized = false;

    // Classes, attributes and leaving (chose_chars_manager.cpp)
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnAppQuit() override;
    CharacterClasses SelectedClass() const { return static_cast<CharacterClasses>(classIndex); }
    HeroProgress Hero() const { return HeroProgress(classIndex); }
    void SelectClass(int index);
    void UpdateSkillPoints();
    void UpdateAttributes();
    void UpgradeAttribute(int index);
    void AddLvl(Shared<AudioClip> AudioLvlUp) { GrantPoints(1, AudioLvlUp); }
    void AddLvlGreat(Shared<AudioClip> AudioLvlUp) { GrantPoints(kGreatPotionPoints, AudioLvlUp); }
    void WarningCancel();
    void SetGamepadAsSecondPlayer();
    void ButNext() { LoadNext(); }
    void LoadNext();
    void ButBack();

    // Skills (chose_chars_manager_skills.cpp)
    void RedrawSkills();
    void ChoseSkillButton(int index);
    void SelectSkill();
    void BuySkillButton();
    void ResetSkills(Shared<AudioClip> AudioPotion, bool returnPoints);
    void SaveRealLvl() const;

private:
    static constexpr int kGreatPotionPoints = 10;

    static int ChoosingPlayer();
    void AwakeLoad();
    void PassTurnTo(int playerID);
    void DrawClassButtons();
    void DrawSecondPlayer();
    void LoadCurrentSkills();
    void GrantPoints(int points, Shared<AudioClip> sound);
    void PlayOnceShown(const Shared<AudioClip>& clip) const;

    bool IsSkillSelected(int index) const;
    bool CanTrain(int index) const;
    void DrawSlot(int index);
    void DrawDetails();
    void DrawBuyButton(int level);
    std::string Obstacle(int level) const;
};

}  // namespace gloam
