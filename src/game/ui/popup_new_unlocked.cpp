/*
 * Fills the toast with an icon and two texts, then picks a body colour and a sound by type and
 * starts the animation. Nothing is queued: a second call overwrites the contents of a toast that
 * is still showing.
 */
#include "game/ui/popup_new_unlocked.h"

#include "game/ui/sfx_controller.h"
#include "platform/animation/animator.h"
#include "platform/render/sprite.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"

namespace gloam {

REFLECT(Popup_NewUnlocked, Component) {
    FIELDS(text_title, text_description, img_icon, img_body, Color_Craft, Color_CraftSecretItem, Color_Recipe,
           Color_Mod, Color_Location, SFX_Craft, SFX_Mod, SFX_Location);
}

void Popup_NewUnlocked::Show(Shared<Sprite> icon, const std::string& title, const std::string& description,
                             Types type) {
    img_icon->sprite = std::move(icon);
    text_title->SetText(title);
    text_description->SetText(description);
    // Recipes share the sound of modifiers, and secret items that of crafting, so colour tells
    // them apart. A new type needs its own case, or the contents change without an announcement.
    switch (type) {
        case Types::Crafting: return Announce(Color_Craft, SFX_Craft);
        case Types::Recipes: return Announce(Color_Recipe, SFX_Mod);
        case Types::Modifiers: return Announce(Color_Mod, SFX_Mod);
        case Types::Locations: return Announce(Color_Location, SFX_Location);
        case Types::CraftSecretItem: return Announce(Color_CraftSecretItem, SFX_Craft);
    }
}

void Popup_NewUnlocked::Announce(Color body, const Shared<AudioClip>& sound) {
    img_body->color = body;
    if (SFXController::Instance) SFXController::Instance->PlaySFX_Override(sound);
    GetComponent<Animator>()->SetTrigger("ShowLong");
}

}  // namespace gloam
