// A pickup that lies in the world: coins, an orb, a gem, an item or its blueprint. Whoever creates one starts it with
// Init; it hops, settles, and waits for a hero's touch. Offline, one that nobody starts disappears.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class AudioClip;
class Body;
class Character;
class DropNetworkController;
class SO_Item;
class SpriteRenderer;
class Sprite;
class TowerMod;

enum class DropEffect {
    NONE,
    ADD_HP,
    ADD_ST,
    ADD_GOLD,
    ITEM_EQUIP,
    ITEM_USABLE,
    ITEM_TRASH,
    EXPLOSION,
    EVENT,
    ADD_CRYSTALL,
    ADD_XP,
    ADD_TOWER_MOD
};

class ItemDrop : public Component {
public:
    using DropEffect = gloam::DropEffect;

    DropEffect effect = DropEffect::NONE;
    bool manualInstance = false;  // placed by hand: it starts itself
    int PricePerUnit = 1;
    int Value = 0;  // coins, or the strength of an orb
    Shared<SO_Item> item;
    Shared<TowerMod> mod;
    bool CanBeRecipe = true;
    bool CoinsIgnoreDeepStone = false;  // no magnet or companion collects these coins
    Vec2 customDir;                     // of the hop; zero is any
    LayerMask obstacels;

    Ref<SpriteRenderer> itemSprite;
    Ref<SpriteRenderer> outline;               // the halo that shows the quality of equipment
    std::vector<Shared<Sprite>> coinsSprites;  // smallest pile first
    Ref<SceneObject> RecipeBackground;         // its first child shows the item
    Ref<SceneObject> OnGetObject;
    bool OnGetIfRecipe = false;
    std::vector<Shared<AudioClip>> SFX_OnDestroy, SFX_OnDrop, SFX_OnGet;

    bool recipe = false;
    bool isPlayerDrop = false;  // never a blueprint, never rolled, and of no use to quests
    bool canGet = true;
    bool wasLoaded = false;     // built from a path or a snapshot
    bool isActiveLoot = false;  // counted among the pickups that sway
    bool inited = false;
    bool stoped = false;

    static Shared<SO_Item> ItemCopy(Shared<SO_Item> item);
    static DropEffect KindOf(Shared<SO_Item> item);
    bool IsItemKind() const { return effect >= DropEffect::ITEM_EQUIP && effect <= DropEffect::ITEM_TRASH; }

    // Appearing and settling (item_drop.cpp)
    void OnEnable() override;
    void OnFirstFrame() override;
    void DefInit(bool useRandomVelocity);
    void Init(float str);
    void InitRPC(const std::string& itemPath, int value, DropEffect dropEffect);
    void UpgradeCoinsState(int newPrice);
    void TurnToCoin();  // a life or mana orb that a hero's perk made into one coin
    void RigidUp(Vec2 dir, float str);
    void Stop();
    Routine NotActive();
    Routine DrawOutline();

    // Blueprints (item_drop_blueprints.cpp)
    void SetAsRecipe();
    static void GetRecipe(Shared<SO_Item> item);
    // The same for the item at a resource path.
    static void GetRecipe(const std::string& itemPath);
    // Tells that the usable of that name can now be bought before a raid.
    static void GetRecipeUsable(const std::string& itemName);

    // Being taken (item_drop_taking.cpp)
    void OnTriggerEnter2D_Function(Ref<Collider> other);
    void OnTriggerExit2D_Function(Ref<Collider> other);
    // Hands the item over and removes the pickup: what the pick-up button does.
    void TakeInto(Character& hero);
    // True when the item joined a stack in the bag.
    bool InventoryAddUsable(Character& hero);
    void GetGoldEvent(int value) const;
    void GetGemEvenet() const;
    void ShowPopup(const std::string& text, DropEffect kind) const;
    void DisableMe();
    // Someone has it, on this peer or another: no touch counts any more, and whoever was offered it is offered what
    // else he stands on.
    void MarkTaken();
    // Whether it still waits for the hero's pick-up button: it was offered to him when he came within reach, he has not
    // left since, and he may take it.
    bool IsOfferedTo(const Character& hero) const;

    // The filters that sell unwanted loot on the spot (item_drop_filters.cpp)
    static bool CheckIfAutodestroy(Shared<SO_Item> item, const Character& hero);

private:
    Ref<DropNetworkController> NetController() const;
    void Play(std::string_view clip) const;
    bool PrepareOrb();
    void PrepareItem();
    bool CollectsItself() const;
    void Settle(Body& body);
    std::vector<Ref<Collider>> Touching() const;

    void LimitBlueprintByPrice();
    bool RollBlueprint();

    bool MayBeTakenBy(const Character& hero) const;
    bool WasOfferedTo(const Character& hero) const;
    void OfferTo(Character& hero);
    bool GiveTo(Character& hero);
    void GiveOrb(Character& hero) const;
    void GiveCoins(const Character& hero);
    bool GiveEventItem(Character& hero) const;
    bool GiveItem(Character& hero);
    void AddToBag(Character& hero) const;
    // One of the pickup's own sounds, or none.
    Shared<AudioClip> PickedSound() const;
    void UnlockModifier() const;
    void ReportToQuests() const;
    void PlayPickupSound() const;

    bool taken_ = false;
    Ref<SceneObject> dropperAbove_;          // has not yet stepped away from what they dropped
    std::vector<Ref<Character>> offeredTo_;  // within reach, and offered it on coming
};

// Passes on the contacts of a pickup's wider, child trigger.
class ItemDrop_Trigger : public Component {
public:
    void OnTriggerEnter(Ref<Collider> other) override;
    void OnTriggerExit(Ref<Collider> other) override;
};

// Removes a hand-placed reward that the hero already owns.
class ItemDrop_IfPlayerHavent : public Component {
public:
    void OnEnable() override;
};

}  // namespace gloam
