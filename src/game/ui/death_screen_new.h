// The result screen that ends a run: it names the outcome and the killer, counts up what was earned line by line, and
// then offers to leave or restart. A click, a tap or the pad's A hurries the line in progress.
#pragma once

#include "game/core/serialized_dictionary.h"
#include "game/ui/death_result_line.h"
#include "game/ui/run_result.h"
#include "game/world/creature_picture.h"
#include "platform/localization/localization.h"
#include "platform/widgets/pointer.h"

namespace gloam {

class AudioClip;
struct DeathCause;
class Scrollbar;

struct DeathResultLineData {
    LocalizedString baseString;
    Shared<Sprite> icon;
};

class DeathScreenNew : public Component, public PointerListener {
public:
    enum class GameOverType { Death, Finish, ReturnToTheFortress, RaidDeath, RaidEnd };
    enum class PopupTypes { killedMobs_upper, killedMobs_elite, killedMobs_champions, killedMobs_bosses };
    using ResultType = DeathResultLine::ResultType;

    static inline Ref<DeathScreenNew> Instance;

    Ref<Image> icon_headerClass;
    Ref<Label> title_headerClass, text_locationNameDeath, text_killerName;
    Ref<Image> image_killerPriorityBG, image_killerIcon_effect;
    Ref<CreaturePicture> image_killerIcon_creature;
    Color titleColor_Death, titleColor_Finish, titleColor_ReturnToTheFortress;
    Shared<Sprite> icon_raidHeader;

    Ref<DeathResultLine> linePrefab;
    Ref<SceneObject> resultsRoot;
    Ref<Scrollbar> scroll;
    Ref<SceneObject> emptyNote;  // Takes the place of the lines when the run earned nothing at all.
    SerializedDictionary<ResultType, DeathResultLineData> LinesDatabase;
    SerializedDictionary<PopupTypes, DeathResultLineData> PopupsDatabase;

    Shared<AudioClip> sfx_Death, sfx_ReturnToTheFortress, sfx_showButtons;
    Shared<AudioClip> sfx_ShowResults_Main, sfx_ShowResults_Killed, sfx_ShowResults_Coins, sfx_ShowResults_Score;
    std::vector<Shared<AudioClip>> sfx_Dead_1April;

    std::vector<Ref<DeathResultLine>> resultsArray;
    GameOverType gameOverType = GameOverType::Death;

    // The outcome and the killer (death_screen_new.cpp)
    bool IsShowed() const { return isShowed_; }
    bool IsFinished() const { return isFinished_; }
    void ShowDeathScreen(std::vector<Ref<Character>> heroes, GameOverType type);

    void OnCreate() override;
    void OnFrame() override;
    void OnClick(const PointerEvent&) override { pressed_ = true; }

    // The lines (death_screen_new_lines.cpp). GetResult makes the line if it is not there yet.
    Ref<DeathResultLine> GetResult(ResultType type);
    void ShowResult(ResultType type, std::string text);
    void UpdateResultValue(ResultType type, PopupTypes popup, int mainValue, int popupValue, bool longPopup, bool plus);

private:
    bool IsDeath() const { return gameOverType == GameOverType::Death || gameOverType == GameOverType::RaidDeath; }
    void ShowHeader(const std::vector<Ref<Character>>& heroes);
    void PlayOutcomeSound(bool survived) const;
    void HideKiller();
    void ShowKiller(const DeathCause& cause);
    void ShowKillerCreature(const DeathCause& killer);
    Routine PlaySequence();
    Routine SlowTheWorld();

    Routine PlayLines();
    Routine WaitFor(float seconds);
    Routine WaitForPopup(Ref<DeathResultLine> line, float leastSeconds);
    void BeginLine(ResultType type, std::string text);
    Routine ShowStatistic(ResultType type, int value);
    Routine CountKills();
    Routine CountSale();
    Routine ShowFloors();
    Routine CountScore();
    Routine CountModifiers();

    RunResult result_;
    bool isShowed_ = false, isFinished_ = false;
    bool pressed_ = false;
};

}  // namespace gloam
