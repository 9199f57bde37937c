// How screens show a monster's behaviour flags: an icon from an authored table, and two texts named after the flag.
#pragma once

#include "game/ai/ai_behaviors.h"
#include "game/core/serialized_dictionary.h"
#include "platform/scene/scene.h"

namespace gloam {

class Image;
class Label;
class Sprite;

struct AIBehaviorData {
    Shared<Sprite> icon;

    // `key` is the name of a flag of either family.
    static std::string Title(std::string_view key);
    static std::string Description(std::string_view key);
};

class AIBehaviorDatabase : public Component {
public:
    using BehaviorDictionary = SerializedDictionary<AIBehavior, AIBehaviorData>;
    using BehaviorAdditionalDictionary = SerializedDictionary<AIExtraBehavior, AIBehaviorData>;

    BehaviorDictionary behaviors;
    BehaviorAdditionalDictionary behaviorsAdditional;
};

// One line of a list of behaviours.
class AIBehaviorDataUI : public Component {
public:
    Ref<Image> icon;
    Ref<Label> title;
    Ref<Label> description;

    void Init(const AIBehaviorData& data, AIBehavior flag) { Show(data, EnumName(flag)); }
    void Init(const AIBehaviorData& data, AIExtraBehavior flag) { Show(data, EnumName(flag)); }

private:
    void Show(const AIBehaviorData& data, std::string_view key);
};

}  // namespace gloam
