/*
 * Shows short texts to the player and builds the names and colours that go with them. Messages use
 * three separate places: a label moved by tweens, a label driven by an animator, and a pen note
 * with an optional icon. Titles come from localization, where a missing term gives an empty string
 * that callers use to choose a fallback. Sounds are optional throughout, and a missing sound
 * controller only means silence.
 */
#include "game/core/game_manager.h"

#include "game/core/file_based_prefs.h"
#include "game/core/texts.h"
#include "game/items/inventory_manager.h"
#include "game/items/item_effect.h"
#include "game/items/so_item_ring.h"
#include "game/items/so_item_trash.h"
#include "game/items/so_item_usable.h"
#include "game/ui/sfx_controller.h"
#include "platform/animation/animator.h"
#include "platform/animation/clip_player.h"
#include "platform/tween/tween.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"

namespace gloam {
namespace {

constexpr Color kMessageColor{0.9f, 0.9f, 0.9f, 1};
constexpr float kAppearSeconds = 0.8f;
constexpr float kRiseDelay = 2.1f;
constexpr float kRiseSeconds = 1.2f;
constexpr float kRiseHeight = 80;
// Fading starts 0.1 seconds after the rise and ends 0.7 seconds before it, so the text is gone
// while still moving.
constexpr float kVanishDelay = 2.2f;
constexpr float kVanishSeconds = 0.4f;

constexpr Color kPlainItemColor{0.88f, 0.88f, 0.88f, 1};
// The position is the class index that charClass receives, so the order must not change.
constexpr std::array kClassNames{"Warrior", "Archer", "Wizard", "Hunter", "Berserker", "Necromancer"};

void PlayFeatured(const Shared<AudioClip>& sound) {
    if (sound && SFXController::Instance) SFXController::Instance->PlaySFX_Override(sound);
}

// Checks for the term first, so an unknown location gives an empty title instead of a raw key.
std::string TitleOf(std::string_view locationName) {
    const std::string term = Format("Locations/Titles/{0}", locationName);
    return Localization::Has(term) ? Localize(term) : "";
}

Color ColorOfGoods(const Shared<SO_Item>& item) {
    // Item colours can be asked for while no manager exists; the palette in its inventory is then
    // out of reach.
    if (!GameManager::Instance) return kPlainItemColor;
    const InventoryManager& inventory = *GameManager::Instance->Inventory;
    if (const auto usable = item.As<SO_ItemUsable>())
        return usable->passive ? inventory.colorPassives : inventory.colorUsables;
    const auto trash = item.As<SO_ItemTrash>();
    return trash && trash->Artifact ? inventory.colorArtifacts : kPlainItemColor;
}

}  // namespace

void GameManager::ShowMessage(const std::string& message, Shared<AudioClip> sound) {
    const Ref<Label> label = tmp_messageText;
    // The tweens of an earlier message are dropped first, otherwise its delayed rise and fade
    // would act on the new text. The position is then reset, since a finished message leaves the
    // label 80 units up.
    Tween::KillAllOf(label->Owner());
    label->Owner()->SetLocalPosition({});
    label->SetText(message);
    label->color = colors::kClear;
    // The second half starts only when the text has fully appeared: 0.8 seconds in, then a wait of
    // 2.2 and a fade of 0.4, which makes 3.4 seconds in all.
    Tween::Tint(label, kMessageColor, kAppearSeconds).OnComplete([label] {
        Tween::MoveY(label->Owner(), kRiseHeight, kRiseSeconds).Delay(kRiseDelay);
        Tween::Tint(label, colors::kClear, kVanishSeconds).Delay(kVanishDelay);
    });
    PlayFeatured(sound);
}

void GameManager::ShowMessageFunction(const std::string& message, Shared<AudioClip> sound) {
    ShowMessageColor(message, colors::kWhite, std::move(sound));
}

void GameManager::ShowMessageColor(const std::string& message, Color color, Shared<AudioClip> sound) {
    messageText->SetText(message);
    messageText->color = color;
    // Ends a message left standing by ShowMessageStatic, which uses the same label and animator.
    messageAnim->SetBool("pingPong", false);
    messageAnim->SetTrigger("Show");
    PlayFeatured(sound);
}

// The text stays up until this is called with an empty message or another message takes over. Size
// and colour are put into the text as rich-text tags; with no colour given, the label keeps
// whatever colour it has.
void GameManager::ShowMessageStatic(const std::string& message, const std::string& color, float size) {
    const bool tinted = !message.empty() && !color.empty();
    const std::string body = tinted ? Format("<color={0}>{1}</color>", color, message) : message;
    messageText->SetText(Format("<size={0}>{1}</size>", size, body));
    messageAnim->SetBool("pingPong", !message.empty());
}

void GameManager::ShowPenMessage(PenMessages type, const std::string& value) {
    const auto show = [this](const Shared<Sprite>& sprite, std::string message) {
        const Ref<Image> icon = shortMessagePen->Owner()->FindDescendant("Icon")->GetComponent<Image>();
        // An empty sprite hides the icon, which is how the two messages about a character's
        // reaction are shown.
        icon->Owner()->SetActive(static_cast<bool>(sprite));
        icon->sprite = sprite;
        // Inactive children are searched as well, so the text is set even when the label is
        // switched off.
        shortMessagePen->GetComponentInChildren<Label>(Inactive::Include)->SetText(std::move(message));
    };
    switch (type) {
        case PenMessages::bestiary:
            show(updBestyIcon, Format("{0}\n({1})", Localize("UI/Other/OpenBestiary"), value));
            break;
        case PenMessages::locations:
            show(updMapIcon,
                 Format("{0}\n({1} - {2})", Localize("UI/Other/OpenShortcut"), TitleOf(value), ClearedFloorsInAll()));
            break;
        case PenMessages::heWillRememberIt:
            show({}, FillSlot(Localize("UI/Other/MessageYouUpset"), "NAME", value));
            break;
        case PenMessages::heGotItemsBack:
            show({}, FillSlot(Localize("UI/Other/MessageTookItemsBack"), "NAME", value));
            break;
    }
    if (SFXController::Instance) SFXController::Instance->PlaySFX(updPenSound);
    // Stopping first makes the clip start from its beginning when a note arrives while the last
    // one is still playing.
    shortMessagePen->Stop();
    shortMessagePen->Play();
}

// Hides the bar by making its parts transparent, not by deactivating them, so whoever shows it
// again has to restore the colours. Parts that are not set are skipped.
void GameManager::ClearProgressUI() {
    for (const Ref<Label>& label : {tmp_clearProgress, tmp_clears_prev, tmp_clears_next}) {
        if (label) label->color = colors::kClear;
    }
    for (const Ref<Image>& image : {clearProgress_bg, clearProgress_fill}) {
        if (image) image->color = colors::kClear;
    }
    if (clearProgress_fill) clearProgress_fill->fillAmount = 0;
}

std::string GameManager::LocationTitle() const {
    // A custom title of nothing but spaces counts as none, and the location's enum name is used.
    return TitleOf(text::Trim(customTitleID).empty() ? EnumName(location) : customTitleID);
}

std::string GameManager::FloorSuffix() const {
    return IsDungeonFloor() ? Format(" {0}{1}", Localize("UI/Words/LvlShort"), curDungLvl) : "";
}

// Falls back to the stored scene name when the location has no title. A scene called floor_crypt
// loses its first six characters and is looked up as crypt. The prefix is cut by length, not
// compared. A borrowed title ends in a colon and a line break and gets no level suffix.
std::string GameManager::GetCurrentFloorName() const {
    constexpr std::string_view kScenePrefix = "floor_";
    const std::string title = TitleOf(EnumName(location));
    const std::string scene = FileBasedPrefs::GetString("loc");
    if (!title.empty() || scene.size() <= kScenePrefix.size()) return title + FloorSuffix();
    const std::string borrowed = TitleOf(scene.substr(kScenePrefix.size()));
    return borrowed.empty() ? borrowed : borrowed + ":\n";
}

std::string GameManager::GetItemTitleAndColor(Shared<SO_Item> item, Color& col) {
    const std::string& title = item->titleLocalized.Text();
    const auto gear = item.As<SO_ItemEquip>();
    if (!gear) {
        col = ColorOfGoods(item);
        return title;
    }
    // Relies on the order of the quality values; common gear and values outside the range get the
    // plain colour.
    const bool isColored = gear->Quality >= Qualities::UNCOMMON2 && gear->Quality <= Qualities::LEGENDARY5;
    col = isColored ? SO_ItemEquip::QualityColor(gear->Quality) : kPlainItemColor;
    const auto effects = gear->CurrentEffects();
    const bool isPlain = gear->Quality == Qualities::COMMON1 && !item.As<SO_ItemRing>();
    // Only the last effect names the item. Common gear goes without a postfix, except for rings,
    // and an empty last entry also leaves the bare title.
    return isPlain || effects.empty() || !effects.back() ? title : title + effects.back()->GetPostfix();
}

std::string GameManager::charClass(int index) {
    return HasIndex(kClassNames, index) ? Localize(Format("Characters/Classes/{0}", kClassNames[index])) : "???";
}

}  // namespace gloam
