/*
 * On each enabling, waits until the parent creature is initialised and then picks a sprite by its
 * level.
 */
#include "game/actors/change_sprite_with_lvl.h"

#include "game/actors/creature.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {

REFLECT(LvlToSprite) {
    FIELDS(lvl, sprite);
}
REFLECT(ChangeSpriteWithLvl, Component) {
    FIELDS(dictionary);
}

Routine ChangeSpriteWithLvl::ChooseOnceInitialised() {
    const Ref<Creature> creature = GetComponentInParent<Creature>();
    while (creature && !creature->initialed) co_await EndOfFrame();
    if (!creature) co_return;
    // With entries at 1, 5 and 10, a level 7 creature ends on the second.
    for (const LvlToSprite& look : dictionary) {
        if (look.lvl <= creature->lvl) GetComponent<SpriteRenderer>()->sprite = look.sprite;
    }
}

}  // namespace gloam
