// The panel that describes one item: its title, its numbers beside those of what the hero wears, and its effects.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Character;
class Image;
class ItemEffect;
class ItemEffectContainer;
class Label;
class SO_Item;
class SO_ItemEquip;
class SO_ItemRing;
class SO_ItemShield;
class SO_ItemTrash;
class SO_ItemWeapon;
class Sprite;

class ItemDetails : public Component {
public:
    enum class Stat { price, quality, damage, attackSpeed, critical, armor, block, mana, thrift, moveSpeed, view };

    Ref<SceneObject> header;
    Ref<Label> detTitle, detDetails;
    Ref<SceneObject> detLinePrefab, detLinesRoot;
    std::vector<Shared<Sprite>> statIcons;  // by Stat
    Ref<SceneObject> det_EfListTitle;
    Ref<SceneObject> EffectsContainer, EffectGO;
    Ref<SceneObject> EffectsPreviewContainer, EffectPreviewGo;
    Ref<Image> EffectsScrollDarkBg;  // darkens the list while it holds more than the description

    // Without an item the panel is emptied. Only an item that is not itself worn is compared.
    void Show(Shared<SO_Item> item, Ref<Character> hero, bool compare);
    void Scroll(float amount);

private:
    void Reset();
    void AddNote(std::string_view separator, std::string_view color, std::string_view term);
    void DetLinesAdd(Stat stat, const std::string& value);
    void AddOptionalLine(Stat stat, float value, const std::string& text, const std::string& difference);

    void ShowEquipment(const SO_ItemEquip& gear);
    void ShowEnchantments(const SO_ItemEquip& gear);
    void ShowRingPowers(const SO_ItemRing& ring);
    void ShowClassLines(const Shared<SO_Item>& item, const Character& hero, bool compare);
    void ShowWeapon(const SO_ItemWeapon& weapon, const Character& hero, const SO_ItemWeapon& worn);
    void ShowOffHand(const SO_ItemShield& item, const SO_ItemShield& worn);
    void ShowTrash(const SO_ItemTrash& trash);

    ItemEffectContainer& AddEffectLine();
    ItemEffectContainer& AddPreview();
    void ShowEffectHeading(bool shown);
    // After the list has been laid out.
    Routine UpdateEffectBG();

    int lineTempIndex_ = 0;
};

}  // namespace gloam
