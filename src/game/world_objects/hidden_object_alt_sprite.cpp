/*
 * Swaps an object's sprite and colour for custom ones if the local hero has art_compass at the
 * first frame, and can swap them back. Both paths go through Picture, which stores the original
 * look before anything is changed.
 */
#include "game/world_objects/hidden_object_alt_sprite.h"

#include "game/actors/character.h"
#include "game/core/game_manager.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {

REFLECT(HiddenObjectAltSprite, Component) {
    FIELDS(customSprite, customColor);
}

SpriteRenderer& HiddenObjectAltSprite::Picture() {
    if (!picture_) {
        picture_ = GetComponentInChildren<SpriteRenderer>();
        defSprite_ = picture_->sprite;
        defColor_ = picture_->color;
    }
    return *picture_;
}

void HiddenObjectAltSprite::OnFirstFrame() {
    Picture();
    const Ref<Character> hero = GameManager::Instance ? GameManager::Instance->Player_Mine() : nullptr;
    if (hero && hero->art_compass) ChangeSpriteType(true);
}

void HiddenObjectAltSprite::ChangeSpriteType(bool useCompass) {
    SpriteRenderer& picture = Picture();
    // The two overrides are independent: with a customSprite and a clear customColor, only the
    // sprite changes.
    if (customSprite) picture.sprite = useCompass ? customSprite : defSprite_;
    if (customColor.a != 0) picture.color = useCompass ? customColor : defColor_;
}

}  // namespace gloam
