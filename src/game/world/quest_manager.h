// Makes the daily quests and hears of everything that can advance a quest.
#pragma once

#include "game/actors/mob_types.h"
#include "game/core/locations.h"
#include "game/world/quest_types.h"
#include "platform/scene/scene.h"

namespace gloam {

class AudioClip;
class Character;
class Mob;
class Quest;
class QuestList;

class QuestManager : public Component {
public:
    static inline Ref<QuestManager> Instance;

    // What daily quests are drawn from. Only the base draws any, so only its manager has these lists.
    std::vector<Ref<Mob>> mobsNames;
    std::vector<MobClassess> mobClasses;  // The fourth and the fifth are the rare ones, of which fewer are asked.
    std::vector<Locations> locationsArray;
    float mobsName_mobClassesCHANCE = 0.5f;
    // Kills: of common kinds, of deep ones, of elites. Floors: of early places, of middle ones, of late ones.
    std::vector<int> countsEnumKills1{20, 20, 22, 22, 22, 25, 25, 25, 27, 27, 28, 28, 30, 32, 35, 38};
    std::vector<int> countsEnumKills2{18, 18, 20, 20, 20, 20, 22, 22, 24, 24, 25, 25, 26, 26, 28, 30};
    std::vector<int> countsEnumKills3{10, 10, 12, 12, 15, 15, 18, 18, 20, 24};
    std::vector<int> countsEnumFloor1{4, 4, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 8, 8};
    std::vector<int> countsEnumFloor2{3, 3, 3, 4, 4, 5, 5, 5, 6, 6, 6};
    std::vector<int> countsEnumFloor3{2, 3, 3, 3, 3, 4, 4, 4, 4, 5};

    Shared<AudioClip> QuestDoneSound;
    Ref<QuestList> QL;
    Ref<Character> Char;

    // Progress (quest_manager.cpp)
    void OnCreate() override;
    void OnFirstFrame() override { Start(OfferNextMainQuestSoon()); }
    static std::vector<Shared<Quest>> GetRadiantQuestsList();
    void SendMainQuest(int index);
    // Main quests are taken one by one, in the catalogue's order: the next comes once every taken one is done. Runs
    // offer them; the tutorial does not.
    void OfferNextMainQuest();
    // Sets the progress of every matching quest to `valueINT`; 0 raises it by one.
    void SendCondition(QuestTypes type, const std::string& value, int valueINT);

    // Drawing (quest_manager_drawing.cpp)
    // Makes and stores a quest that is unlike those `taken`, or none if the lists give no other. `day` counts from 0.
    Shared<Quest> GenerateQuest(int day, const std::vector<Shared<Quest>>& taken = {}) const;

private:
    void Complete(const Quest& quest);
    // Once the message on screen, of the floor or of a finished quest, has had its time.
    Routine OfferNextMainQuestSoon();

    Shared<Quest> DrawQuest(float multiplier) const;
    Ref<Mob> DrawKnownKind() const;
    Shared<Quest> DrawHunt(const Mob& kind, float multiplier) const;
    Shared<Quest> DrawCull(float multiplier) const;
    Shared<Quest> DrawDescent(float multiplier) const;
};

}  // namespace gloam
