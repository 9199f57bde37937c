// The pet page of the hero selection, where the selected class's pet is trained with that class's free points.
#pragma once

#include "game/base/pets_db.h"

namespace gloam {

class AudioClip;
class Button;
class ChoseCharsManager;
class Image;
class Label;

class PetUI_controller : public Component {
public:
    using Stats = PetsDB::Stats;

    struct StatRow {
        Ref<Label> value, percent, price, plus;
        Ref<Image> bar;
        Ref<Button> button;
    };

    static inline Ref<PetUI_controller> Instance;

    Ref<Image> icon;
    Ref<Label> lvl, Title;
    Ref<SceneObject> statsBlock, noPetNote;
    Ref<SceneObject> noPetPicture;  // Stands in the card for the portrait while there is no pet.
    std::vector<StatRow> stats;
    Ref<ChoseCharsManager> CCManager;
    Shared<AudioClip> sfx_upgrade;
    std::optional<PetsDB::Pets> curPet;

    void CheckMyPet();
    // Without a pet the page is cleared.
    void SelectPet(std::optional<PetsDB::Pets> pet = {});
    void CheckUPD();
    void Upd(int index);
    void ResetCurrentPet();

    void OnCreate() override { Instance = this; }

private:
    PetsDB::Training Training(PetsDB::Pets pet) const;
    bool CanRaise(Stats stat) const;
    void Redraw();
};

}  // namespace gloam
