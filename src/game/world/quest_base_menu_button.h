// The card of one daily quest at the base, where its gems are claimed.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Image;
class Label;
class Quest;
class Sprite;

class QuestBaseMenuButton : public Component {
public:
    Ref<SceneObject> checkmark, getRewardButton;
    Ref<Label> questDescription, rewardValue;
    Ref<Image> typeIcon, progress;
    Ref<SceneObject> descriptionFrame;  // the description with its progress bar
    // Its left offset (x) and width (y), beside the claim button of a ready quest and without it.
    Vec2 minDescrPosition, maxDescrPosition;
    std::vector<Shared<Sprite>> defaultIcons;  // By type of quest.
    Ref<SceneObject> FloatGemPREFAB;
    Shared<Quest> q;

    void Initialize(Shared<Quest> quest);
    void ShowBesty();
    // Pays a ready quest, once, and destroys the card.
    void GetReward(bool reload);
    // Deals the base's cards anew: the panel closes and, a moment later, opens with today's list.
    void ReloadDailyQuests();
    void ShowDailyQuestsWithoutChangeState();

    void OnEnable() override;
};

}  // namespace gloam
