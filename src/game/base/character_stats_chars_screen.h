// The selected class in the hero selection: its description, its numbers and its statistics. The numbers are read off
// an inactive copy of the hero, dressed from the shop, so they come from the same formulas as in a dungeon.
#pragma once

#include "game/base/hero_stat_labels.h"

namespace gloam {

class Button;
class CharacterStatisticDatabase;
class CharacterStatisticLine;
class ChoseCharsManager;
class Sprite;
class Toggle;
struct Dung;

class CharacterStats_CharsScreen : public HeroStatLabels {
public:
    enum class Tabs { Description, Attributes, Stats };

    std::vector<Ref<Character>> characters;  // The templates, by class.
    std::vector<Shared<Sprite>> portraits;
    Ref<Character> character;
    Ref<ChoseCharsManager> CCM;
    Ref<SceneObject> UI;
    std::vector<Ref<Button>> tabs_btns;
    std::vector<Ref<SceneObject>> tabs_bodies;
    Ref<Label> description_text;
    Ref<CharacterStatisticLine> statsLine_Prefab;
    Ref<SceneObject> statsRoot, statsHeader_current;
    // While there are no lines, the note shows in their place and the column headers go.
    Ref<SceneObject> statsEmpty, statsHeaders;
    Ref<Toggle> stats_toggle_allCharacters;
    Shared<CharacterStatisticDatabase> _StatsDatabase;
    Tabs currentTab = Tabs::Description;

    void UpdateStats(int characterIndex, bool changeTab);
    void Show(bool show);
    void ChangeTab(int newTabIndex);
    void Toggle_StatsAllCharacters();

    void OnDestroy() override;

private:
    void OpenTab(int index);
    void DressPreview(int characterIndex);
    void DrawAttributes(const Dung* kept);
    void DrawStatistics(bool hasKeptRun);
};

}  // namespace gloam
