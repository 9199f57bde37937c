/*
 * Builds a flag's title and description from its name through the localised texts and puts them
 * with its icon into one row; both Init overloads end in Show.
 */
#include "game/world/ai_behavior_data.h"

#include "game/core/texts.h"
#include "platform/render/sprite.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(AIBehaviorData) {
    FIELDS(icon);
}
REFLECT(AIBehaviorDatabase, Component) {
    FIELDS(behaviors, behaviorsAdditional);
}
REFLECT(AIBehaviorDataUI, Component) {
    FIELDS(icon, title, description);
}

std::string AIBehaviorData::Title(std::string_view key) {
    return Localize(Format("Bestiary/AI_Behaviors/beh_{0}", key));
}

std::string AIBehaviorData::Description(std::string_view key) {
    // For a key k the title is looked up under beh_k and the description under beh_k_descr.
    return Localize(Format("Bestiary/AI_Behaviors/beh_{0}_descr", key));
}

void AIBehaviorDataUI::Show(const AIBehaviorData& data, std::string_view key) {
    icon->sprite = data.icon;
    title->SetText(AIBehaviorData::Title(key));
    description->SetText(AIBehaviorData::Description(key));
}

}  // namespace gloam
