// The toast that announces something newly crafted or unlocked.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class AudioClip;
class Image;
class Label;
class Sprite;

class Popup_NewUnlocked : public Component {
public:
    enum class Types { Crafting, Recipes, Modifiers, Locations, CraftSecretItem };

    Ref<Label> text_title, text_description;
    Ref<Image> img_icon, img_body;
    Color Color_Craft, Color_CraftSecretItem, Color_Recipe, Color_Mod, Color_Location;
    Shared<AudioClip> SFX_Craft, SFX_Mod, SFX_Location;

    // The texts are already translated.
    void Show(Shared<Sprite> icon, const std::string& title, const std::string& description, Types type);

private:
    void Announce(Color body, const Shared<AudioClip>& sound);
};

}  // namespace gloam
