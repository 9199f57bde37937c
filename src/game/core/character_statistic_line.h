// One row of the statistics list. A click opens or closes the rows of its child statistics.
#pragma once

#include "game/core/character_statistic_database.h"
#include "platform/widgets/pointer.h"

namespace gloam {

class Label;

class CharacterStatisticLine : public Component, public PointerListener {
public:
    static constexpr int kHidden = -1;

    Ref<Label> text_title, text_value_all, text_value_current;
    Ref<SceneObject> childsRoot;
    Ref<CharacterStatisticLine> childPrefab;
    std::vector<StatisticTypesChilds> childsData;
    bool hasChilds = false;
    bool allCharacters = false;  // The row shows all classes together, and the current one beside that.

    Ref<CharacterStatisticLine> Initialize(const std::string& title, int valueAll, bool ofAllClasses);
    Ref<CharacterStatisticLine> SetCurrent(int valueCurrent);
    void SetChildData(std::vector<StatisticTypesChilds> children);

    void OnClick(const PointerEvent& event) override;
    void OnSubmit(const PointerEvent& event) override { OnClick(event); }

private:
    void AddChildRow(const Statistic& child);

    std::vector<Ref<SceneObject>> childRows_;
};

}  // namespace gloam
