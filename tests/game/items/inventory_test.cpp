/*
 * Drives the inventory screen by calling its slot and button handlers, then checks the hero's bag,
 * worn gear, money, stored counters and widgets. Each test starts a game with Begin or
 * BeginTogether before it touches Bag(). The selection is shared state: OnSlotDown or a write to
 * selectedIndex picks an item and the next button call acts on it, so the two must come in that
 * order. Indices from 0 up address the bag, negative ones the worn slots named in worn. The open
 * tab decides whether the sell handlers sell or buy.
 */
#include "game/core/texts.h"
#include "game/items/bag.h"
#include "game/items/inventory_slot.h"
#include "game/items/inventory_tabs.h"
#include "game/items/item_details.h"
#include "game/items/item_effect.h"
#include "game/items/item_effect_container.h"
#include "game/items/item_test.h"
#include "game/items/worn_slots.h"
#include "game/ui/warning_consumable.h"
#include "game/world_objects/uo_shop.h"
#include "platform/audio/audio.h"
#include "platform/render/screen.h"
#include "platform/widgets/overflow_report.h"

#include <map>

namespace gloam {
namespace {

// Adds a trader to the common item fixture; trader stays empty until MeetTrader is called.
class InventoryTest : public ItemTest {
protected:
    // Needs a game that has begun. The stock is cleared only after the shop has had two frames, so
    // the goods on sale are those that the test itself puts there, and the sell screen is open on
    // return.
    void MeetTrader() {
        Prefs::SetInt("bld_trader", 4);
        trader = Spawn<UO_Shop>("use_trade", {3, 3});
        RunFrames(2);
        trader->ItemsForTrade().clear();
        Game().DisplaySell(trader);
    }
    // Writes the selection directly instead of clicking a slot, so index may also be a worn slot;
    // the same button then takes the item off and puts it back in the bag.
    static void Equip(int index) {
        Bag().selectedIndex = index;
        Bag().EquipThisItemButton();
    }

    Ref<UO_Shop> trader;
};

// A weapon in the off hand fills both Shield and ShieldWeapon, so it also counts as armour.
// Whatever the pair gave must be gone once a two-handed weapon takes its place.
TEST_F(InventoryTest, ABerserkerHoldsTwoWeaponsUntilOneNeedsBothHands) {
    Begin(InputTypes::PC, "CharacterBerserker");
    Bag().SetCharacter(hero);
    Bag().EquipItem(Item("axe_hatchet"));
    Bag().EquipItem(Item("axe_blood"));
    EXPECT_EQ(hero->ShieldWeapon->Name, "axe_blood");
    EXPECT_EQ(hero->Shield->Armor, 8);
    EXPECT_EQ(hero->eff_murderer, 35);

    // The maul needs both hands, so both axes go back to the bag, main hand first, and only the
    // maul is left in equiped.
    Bag().EquipItem(Item("hammer_maul"));
    EXPECT_EQ(Names(hero->inventory), "axe_hatchet axe_blood");
    EXPECT_FALSE(hero->Shield || hero->ShieldWeapon);
    EXPECT_EQ(hero->eff_murderer, 0);
    EXPECT_EQ(hero->Att_Intelegence_Mod, 0) << "the curse went with its axe";
    EXPECT_EQ(Count(hero->equiped), 1);
}

// SetCharacter is called without ShowInventory, so the locks must hold without the screen having
// drawn its slots.
TEST_F(InventoryTest, LockedSlotsHoldWhileTheScreenHasNeverBeenOpen) {
    Begin();
    Bag().SetCharacter(hero);
    // The ring finds no open slot and lands in the bag. The two artifacts compete for Art1: the
    // flask pushes the heart out, which therefore comes second in the bag.
    for (const char* name : {"ring_gold", "art_heart", "art_flask"}) Bag().EquipItem(Item(name));
    EXPECT_FALSE(hero->Ring1 || hero->Art2);
    EXPECT_EQ(hero->Art1->Name, "art_flask");
    EXPECT_EQ(Names(hero->inventory), "ring_gold art_heart");
}

// Sells, then buys, then tries to buy with no room left; the money carries over from one part to
// the next.
TEST_F(InventoryTest, TradePaysWhatItsButtonsSayAndRespectsTheBag) {
    Begin();
    Give("potion_health");
    Give("helm_cap", 3);
    Prefs::SetInt("helm_cap", 2);
    MeetTrader();
    Bag().OnSlotDown(1);
    // A refused sale leaves the sell button visible but not offered, while the button for selling
    // all is hidden altogether.
    Bag().CantSell(3);
    EXPECT_FALSE(InventoryManager::IsOffered(Bag().butSell) || Bag().butSellAll->Owner()->ActiveSelf());
    EXPECT_TRUE(Bag().butSell->Owner()->ActiveSelf());
    // The potion goes first, after which the selection is on a helmet and SellAllItems takes all
    // three: 25 + 3 * 36 = 133.
    Bag().OnSlotDown(0);
    Bag().SellThisButton();
    Bag().SellAllItems();
    EXPECT_EQ(Money(), 25 + 3 * 36);
    EXPECT_EQ(Names(trader->ItemsPlayerSold()), "potion_health*1 helm_cap helm_cap helm_cap");
    // Three helmets were sold, yet the counter went from 2 to 1: it does not fall by one for each
    // of them.
    EXPECT_EQ(Prefs::GetInt("helm_cap"), 1);

    trader->ItemsForTrade() = {Item("food_meat"), Item("silver")};
    Prefs::SetInt("tragerAngry", 1);
    // Tops the 133 up to 135, exactly the price of the meat. The silver is tried first and must be
    // refused, since anything spent on it would leave too little for the meat.
    Game().AddMoney(2, false, true);
    Game().InvTabs->ChangeTab(InventoryTabs::TRADE);
    Bag().SellThis(1);
    Bag().SellThis(0);
    EXPECT_EQ(Money(), 0) << "45 * 2 * 1.5";
    EXPECT_EQ(Names(hero->inventory), "food_meat*1");

    Game().AddMoney(5000, false, true);
    // With the meat these gems fill the bag, so plenty of money must not help: neither SellThis
    // nor the middle click may take a coin or remove the silver from the shop.
    Give("gem_ruby", 14);
    Bag().selectedIndex = -1;
    Bag().SellThis(0);
    Bag().OnSlotDown_MiddleClick(0);
    EXPECT_EQ(Money(), 5000);
    EXPECT_EQ(Names(trader->ItemsForTrade()), "silver");
}

TEST_F(InventoryTest, TheChestSpendsStockOnlyForWhatMoved) {
    Begin();
    Give("potion_mana", 3);
    Prefs::SetInt("potion_mana", 4);
    // The cancelled round comes first, so the confirmed one still starts from 4 in the counter and
    // 3 in the bag. Confirming with the slider at 2 leaves 4 - 2 = 2 and 3 - 2 = 1.
    for (const bool confirmed : {false, true}) {
        Game().DisplayChestInventory();
        Bag().SellThisButton();
        Game().WarningConsumable->_slider->SetValue(2);
        confirmed ? Game().WarningConsumable->BtnConfirm() : Game().WarningConsumable->BtnClose();
        EXPECT_EQ(Prefs::GetInt("potion_mana"), confirmed ? 2 : 4);
        EXPECT_EQ(bag::UnitsIn(hero->inventory.at(0)), confirmed ? 1 : 3);
    }
}

TEST_F(InventoryTest, NoShortcutDestroysAUniqueItemOrAPotion) {
    Begin();
    Give("sword_gloam");
    Give("potion_health");
    Give("silver");
    Game().ShowInventory(0);
    VirtualInput::Press(Key::leftShift);
    RunFrames(2);
    // Indices 0 to 2 are the three items, 9 lies past the end of the bag and -2 is a worn slot
    // with nothing in it. Only the silver may go.
    for (const int index : {0, 1, 2, 9, -2}) Bag().OnSlotDown_MiddleClick(index);
    // The confirmation is called directly as well, so the two items must be protected there too
    // and not just in the shortcut.
    for (const int index : {0, 1}) {
        Bag().OnSlotDown(index);
        Bag().DestroyWarningConfirm();
    }
    EXPECT_EQ(Names(hero->inventory), "sword_gloam potion_health*1");
    // All the money comes from the silver; the sum varies, so only its range is checked.
    EXPECT_TRUE(Money() >= 30 && Money() <= 90);
}

TEST_F(InventoryTest, SortingIsKeptOnlyWhileAutomatic) {
    Begin();
    for (const char* name : {"silver", "sword_rusty", "potion_health", "passive_purse", "armor_plate"}) Give(name);
    Game().ShowInventory(0);
    Bag().SortContainerSet(1);
    EXPECT_EQ(Names(hero->inventory), "armor_plate silver passive_purse*1 sword_rusty potion_health*1");
    // A sort that was asked for once stores -1, meaning that no order is to be kept up afterwards.
    EXPECT_EQ(Prefs::GetInt("invSortType"), -1);
    for (const int button : {5, 3, 4}) Bag().SortContainerSet(button);
    // Index 4 is the last of the five items, and the next call takes off what was put on the body,
    // so the armour must stand last after the sorting. Once taken off it has to end up last again.
    Equip(4);
    Equip(worn::kBody);
    EXPECT_EQ(Names(hero->inventory), "silver potion_health*1 passive_purse*1 sword_rusty armor_plate");
}

// Fifteen pieces of silver fill the hero's bag, so the partner can take the helmet off only if
// room is looked for in the partner's own bag.
TEST_F(InventoryTest, TheSecondPlayerWorksOnTheirOwnBag) {
    BeginTogether();
    Give("silver", 15);
    partner->AddItem(Item("helm_cap"));
    Tap(pad, PadControl::select);
    Give("potion_health");
    RunFrames(2);
    ASSERT_EQ(Bag().character, partner);
    // The press comes from the partner's pad, so the helmet must go on the partner's head and
    // leave the hero's bare.
    Tap(pad, PadControl::a);
    EXPECT_TRUE(partner->Head && !hero->Head);
    Equip(worn::kHead);
    EXPECT_EQ(Names(partner->inventory), "helm_cap");
}

// Attack speed is told in whole percent, and its difference is cut toward zero, never rounded up.
TEST_F(InventoryTest, TheDetailsCompareAttackSpeedInWholePercent) {
    Begin();
    // Both swords come from one definition, so they differ in attack speed alone. A speed of 1 is
    // shown as 50%, which makes 0.25 stand for 12.5%; the difference of 37.5 is shown as 37.
    const auto worn = Item("sword_soldier").As<SO_ItemWeapon>();
    const auto picked = Item("sword_soldier").As<SO_ItemWeapon>();
    worn->SetSpeedAttack(0.25f);
    picked->SetSpeedAttack(1);
    // Set on the hero directly, past EquipItem, so the sword in the bag is compared with exactly
    // this one.
    hero->Weapon = worn;
    hero->inventory = {picked};
    Game().ShowInventory(0);
    Bag().OnSlotDown(0);
    std::string stats;
    for (const Ref<Label>& label : Part("ItemDetails")->FindDescendant("Stats")->GetComponentsInChildren<Label>())
        stats += label->Text() + "|";
    // The bar added after every label is part of the match, so nothing may follow the difference
    // in its label.
    EXPECT_THAT(stats, testing::HasSubstr("+50% <color=green>(+37%)</color>|"));
    Bag().Close();
}

// The bag frames a potion by its kind, while the picture over the details frames the quality of gear alone.
TEST_F(InventoryTest, ThePictureOverTheDetailsIsFramedForGearAlone) {
    Begin();
    Give("potion_health");
    // Goes in behind the potion, so the potion is at index 0 and the helmet at index 1.
    hero->inventory.push_back(Item("helm_cap", Qualities::RARE3));
    Game().ShowInventory(0);
    Bag().OnSlotDown(0);
    EXPECT_EQ(Bag().invSizeRect->Owner()->Child(0)->GetComponent<InventorySlot>()->border->color, Bag().colorUsables);
    EXPECT_EQ(Bag().detImage->border->color, colors::kClear);
    Bag().OnSlotDown(1);
    // The colours are indexed by quality counted from 0, which puts RARE3, the third, at 2.
    EXPECT_EQ(Bag().detImage->border->color, Bag().QualitiesColors.at(2));
    Bag().Close();
}

// Pictures are shaded, a worn artifact's less, and while the forge is picking what it can take stands out.
TEST_F(InventoryTest, WhatTheForgeCanTakeStandsOutWhileItPicks) {
    Prefs::SetInt("bld_arts", 1);
    Begin();
    Give("helm_cap");
    Bag().SetCharacter(hero);
    Bag().EquipItem(Item("art_heart"));
    // Reads the red channel alone, which is enough as long as the pictures are shaded in greys.
    const auto shade = [](Ref<SceneObject> slot) { return slot->GetComponent<InventorySlot>()->icon->color.r; };
    const Ref<SceneObject> firstSlot = Bag().invSizeRect->Owner()->Child(0);
    Game().ShowInventory(0);
    EXPECT_FLOAT_EQ(shade(firstSlot), 0.75f);
    // The children of equips count up while worn slots count down, child = -1 - slot, so child 6
    // shows slot -7.
    EXPECT_FLOAT_EQ(shade(Bag().equips->Child(6)), 0.85f);
    Bag().Close();
    Game().ShowInventory_SelectItem(true);
    // The same helmet in the same slot, 0.75 in the plain bag, is brighter now that the screen was
    // opened for picking.
    EXPECT_FLOAT_EQ(shade(firstSlot), 0.9f);
    Bag().Close();
}

// A ring lists its open slots before its powers; the dark behind the list shows only while there are any.
TEST_F(InventoryTest, TheEffectListShowsARingsOpenSlotsFirst) {
    Begin();
    Give("sword_soldier");
    const auto ring = Item("ring_steel", Qualities::RARE3).As<SO_ItemRing>();
    // Added to a ring that already has its powers, so the list must show one line more than
    // RingResultEffects holds.
    ring->emptySlotsCount = 1;
    hero->inventory.push_back(ring);
    Game().ShowInventory(0);
    const ItemDetails& details = *Bag().details;
    // The sword has no powers and comes first, which shows the background fully clear before the
    // ring brings it to 0.2.
    Bag().OnSlotDown(0);
    RunFor(0.1f);
    EXPECT_EQ(details.EffectsScrollDarkBg->color.a, 0);

    Bag().OnSlotDown(1);
    RunFor(0.1f);
    EXPECT_FLOAT_EQ(details.EffectsScrollDarkBg->color.a, 0.2f);
    std::vector<std::string> titles;
    for (const auto& line : details.EffectsContainer->GetComponentsInChildren<ItemEffectContainer>())
        titles.push_back(line->Title->Text());
    ASSERT_EQ(Count(titles), 1 + Count(ring->RingResultEffects));
    // The open slot has to be the first line, ahead of the powers.
    EXPECT_EQ(titles.front(), Format("- {0} -", Localize("UI/Words/Empty")));
    Bag().Close();
}

// A purchase names its price on the button's first line, also for a stack.
TEST_F(InventoryTest, APurchaseNamesItsPriceOnOneLine) {
    Begin();
    MeetTrader();
    trader->ItemsForTrade() = {Item("potion_health")};
    // The stack of three is set on the trader's own item, before the tab is changed and the list
    // drawn from it.
    trader->ItemsForTrade().front().As<SO_ItemUsable>()->count = 3;
    Game().InvTabs->ChangeTab(InventoryTabs::TRADE);
    Bag().OnSlotDown(0);
    // Inactive labels are included, so the caption is found whether or not its object is switched
    // on.
    const std::string caption = Bag().butSell->GetComponentInChildren<Label>(Inactive::Include)->Text();
    // The word and the bracket must be parted by one space; a line break before the price fails
    // here.
    EXPECT_THAT(caption, testing::StartsWith(Localize("UI/Words/buy") + " ("));
}

// Buying back all that was sold takes the buy-back tab away.
TEST_F(InventoryTest, BuyingBackEverythingPutsTheBuyBackTabAway) {
    Begin();
    Give("potion_health", 3);
    MeetTrader();
    // Enough money that the price of buying back cannot be what stops it.
    Game().AddMoney(1000, false, true);
    Bag().OnSlotDown(0);
    Bag().SellAllItems();
    const Ref<SceneObject> buyBackTab = Game().InvTabs->buttons.at(InventoryTabs::BUYBACK);
    ASSERT_TRUE(buyBackTab->ActiveSelf());
    // From here SellAllItems works the other way: on this tab it buys the selected stack back.
    Game().InvTabs->ChangeTab(InventoryTabs::BUYBACK);
    Bag().OnSlotDown(0);
    Bag().SellAllItems();
    EXPECT_EQ(Names(hero->inventory), "potion_health*3");
    EXPECT_FALSE(buyBackTab->ActiveSelf());
}

// Without a pad the first quick slot stands out until the mouse has put something into one.
TEST_F(InventoryTest, TheQuickSlotAtTheCursorStandsOutUntilTheMouseChooses) {
    Begin();
    Give("potion_health");
    Game().ShowInventory(0);
    Bag().OnSlotDown(0);
    // Tells the slots apart by the red of their images. Comparing them with each other keeps the
    // test independent of the exact tints.
    const auto looks = [] {
        std::vector<float> frames;
        for (int slot = 0; slot < 3; ++slot)
            frames.push_back(Bag().usSlots->Child(slot)->GetComponent<Image>()->color.r);
        return frames;
    };
    const std::vector<float> first = looks();
    EXPECT_GT(first[0], first[1]);
    EXPECT_EQ(first[1], first[2]);
    // Puts the selected potion into the third slot as a mouse click would; from then on no slot
    // may stand out, the chosen one included.
    Bag().SetUsableSlotButton(2);
    const std::vector<float> chosen = looks();
    EXPECT_TRUE(chosen[0] == chosen[1] && chosen[1] == chosen[2]);
    EXPECT_FALSE(Bag().usSlots->Child(2)->Find("Cursor")->ActiveSelf());
    Bag().Close();
}

// A squarer window narrows the slots: the pictures keep their share of them, so that none reaches over its frame and
// what is worn does not shrink to a speck in its slot.
TEST_F(InventoryTest, PicturesKeepTheirShareOfSlotsThatASquarerWindowNarrows) {
    Begin();
    Give("helm_cap");
    Game().ShowInventory(0);
    // Puts the helmet on, so one of the three slots measured below is a worn one.
    Equip(0);
    ASSERT_TRUE(hero->Head);
    Give("potion_health");
    Bag().OnSlotDown(0);
    // Returns picture width divided by frame width for two quick slots and the head slot. A
    // picture 40 wide in a frame of 50 gives 0.8.
    const auto shares = [this] {
        // The layout needs frames to follow a new window size; read at once, the rectangles would
        // still be the old ones.
        RunFrames(2);
        std::vector<float> seen;
        const Ref<SceneObject> head = Bag().equips->Child(-1 - worn::kHead);
        for (const Ref<SceneObject>& slot : {Bag().usSlots->Child(0), Bag().usSlots->Child(1), head}) {
            const Rect frame = Widget::Of(slot)->ScreenRect();
            const Rect picture = Widget::Of(slot->Find("Icon"))->ScreenRect();
            // The far corner is pulled in by half a pixel, so a picture that just fills its frame
            // is not failed by rounding.
            EXPECT_TRUE(frame.Contains(picture.Min()) && frame.Contains(picture.Max() - Vec2{0.5f, 0.5f}))
                << slot->Name() << " at " << Screen::Size().x << "x" << Screen::Size().y;
            seen.push_back(picture.width / frame.width);
        }
        return seen;
    };
    const Vec2i wideWindow = Screen::Size();
    const std::vector<float> wide = shares();
    Screen::SetResolution(1280, 1024, false);
    const std::vector<float> squarer = shares();
    // The window gets its old size back before the comparison, so later tests do not inherit the
    // squarer one. A share of 0.80 may then come out between 0.78 and 0.82.
    Screen::SetResolution(wideWindow.x, wideWindow.y, false);
    for (std::size_t slot = 0; slot < wide.size(); ++slot) EXPECT_NEAR(squarer[slot], wide[slot], 0.02f) << slot;
    Bag().Close();
}

// Opening turns to the first tab with its click; an empty hand, head or ring still answers the unequip button.
TEST_F(InventoryTest, TheScreenClicksAsItOpensAndAnEmptySlotAnswersTheUnequipButton) {
    Begin();
    ASSERT_FALSE(hero->Head);
    // Returns the clips played since the last call and clears the history, so each call reports
    // only what happened in between.
    const auto played = [] {
        std::vector<std::string> clips;
        for (const PlayedSound& sound : Audio::History()) clips.push_back(sound.clip);
        Audio::ClearHistory();
        return clips;
    };
    // Throws away the sounds made while the game began.
    played();
    Game().ShowInventory(0);
    // The closing clip is expected although nothing closes: it is the click of turning to the
    // first tab. Other sounds may play as well.
    EXPECT_THAT(played(), testing::IsSupersetOf({"inventory_open", "inventory_close"}));
    // All three slots are empty. The head and the second ring answer with the sound, the second
    // artifact stays silent.
    for (const auto& [slot, sound] : {std::pair(worn::kHead, true), {worn::kRing2, true}, {worn::kArt2, false}}) {
        Bag().selectedIndex = slot;
        Bag().EquipThisItemButton();
        EXPECT_EQ(Contains(played(), std::string("unequip")), sound) << slot;
    }
    Bag().Close();
}

// A right click on a portal rune in a boss arena does nothing at all, not even closing the sort choice.
TEST_F(InventoryTest, APortalRuneInABossArenaIgnoresTheRightClick) {
    Begin();
    Game().BossArena = true;
    Give("RunePortal_Camp");
    Game().ShowInventory(0);
    // Opened before the click, as a sign that would change if the click did anything.
    Bag().ShowSortContainer(true);
    Bag().OnSlotDown_RightClick(0);
    EXPECT_TRUE(Bag().sortButtonsContainer->ActiveSelf());
    EXPECT_EQ(Names(hero->inventory), "RunePortal_Camp*1");
    Bag().Close();
}

// B leaves the screen even while the sort choice is open.
TEST_F(InventoryTest, BLeavesTheScreenOverTheSortChoice) {
    // The pad has to be plugged in before the game begins with gamepad input.
    pad = VirtualInput::PlugPad();
    Begin(InputTypes::GAMEPAD);
    Game().ShowInventory(0);
    Bag().ShowSortContainer(true);
    RunFrames(2);
    Tap(pad, PadControl::b);
    RunFrames(2);
    EXPECT_FALSE(Bag().IsShown());
}

TEST_F(InventoryTest, EveryItemFitsTheDetailsAndEveryUsableCanBeUsed) {
    Begin();
    // The last check in the loop counts on every usable that is not passive being usable in this
    // kind of place.
    Game().locationType = LocationTypes::generatedDungeon;
    Game().ShowInventory(0);
    for (const auto& definition : Content::LoadAll<SO_Item>()) {
        // Replaces the whole bag, so index 0 is always the item under test. The high quality
        // brings gear more enchantments and so more text to fit.
        hero->inventory = {Item(definition->AssetName(), Qualities::LEGENDARY5)};
        for (const Language language : {Language::english, Language::russian, Language::ukrainian}) {
            Localization::SetLanguage(language);
            // Selecting again after the change of language fills the details with the new texts.
            Bag().OnSlotDown(0);
            EXPECT_EQ(OverflowReport(), std::vector<std::string>()) << definition->Name;
        }
        Bag().UseItem();
        // The bag holds one item, so it is empty exactly when that item was used up.
        EXPECT_EQ(hero->inventory.empty(), definition.As<SO_ItemUsable>() && !bag::IsPassive(definition));
    }
    Bag().Close();
    RunFor(2);
}

// Counts every unit wherever it is, while a seeded player does everything that the screen allows.
TEST_F(InventoryTest, ALongShuffleLosesNothingAndChangesNoDefinition) {
    for (const char* building : {"bld_jeweler", "bld_arts"}) Prefs::SetInt(building, 2);
    // Makes butDestroy act at once; the loop takes the unit off its count as soon as the button is
    // pressed.
    Prefs::SetInt("destrWithoutWarning", 1);
    Begin(InputTypes::PC, "CharacterBerserker");
    MeetTrader();
    Game().AddMoney(10'000'000, false, true);
    auto definitions = Content::LoadAll<SO_Item>();
    // Sums up the definitions in one string. If it is the same at the end, the shuffle has worked
    // on copies only.
    const auto describe = [&] {
        std::string text;
        for (const auto& item : definitions) {
            const auto gear = item.As<SO_ItemEquip>();
            text += Format("{0} {1} {2} {3};", item->PriceNormal, bag::UnitsIn(item),
                           InventoryManager::OrderOnEfficiency(item), gear ? gear->EffectsCount() : 0);
        }
        for (const auto& power : Content::LoadAll<ItemEffectArtifact>()) text += power->StoredName();
        return text;
    };
    // Removed before the first description, so both descriptions cover the same set and the chest
    // is never laid out as a find.
    std::erase_if(definitions, [](const auto& item) { return item->Name == "passive_chest"; });
    const std::string before = describe();
    const auto strength = [&] {
        return std::array{hero->ArmorDefence(), hero->Damage(), hero->ST_max(), hero->getGoldModEffect, hero->xpMod};
    };
    // Taken with nothing worn and an empty bag, to be met again once everything has been dropped.
    const auto bare = strength();

    std::map<std::string, int> expected;
    // Counts units by name in the bag, the worn slots, the trader's buy-back list and on the
    // floor. kArt3 is the lowest worn slot, so counting up to -1 visits them all; empty ones are
    // skipped.
    const auto census = [&] {
        std::map<std::string, int> found;
        InventoryManager::Items all = hero->inventory;
        for (int slot = worn::kArt3; slot < 0; ++slot) all.push_back(worn::In(*hero, slot));
        for (const auto& item : trader->ItemsPlayerSold()) all.push_back(item);
        for (const auto& drop : Scene::FindComponents<ItemDrop>()) all.push_back(drop->item);
        for (const auto& item : all) {
            if (item) found[item->Name] += bag::UnitsIn(item);
        }
        return found;
    };

    // A fixed seed makes a failure come back at the same step.
    RandomSource player(7);
    for (int step = 0; step < 3000; ++step) {
        const int action = player.Range(0, 11);
        // Actions 0 and 1 press the sell buttons on the buy-back tab and so undo the sales that 2
        // and 3 make.
        Game().InvTabs->ChangeTab(action == 0 || action == 1 ? InventoryTabs::BUYBACK : InventoryTabs::INVENTORY);
        // Indices run from -4 to 14 in the bag, and a negative one picks a random worn slot
        // instead. Positions past the last item are wanted too, as clicks on empty slots.
        const int index = player.Range(Bag().ShowsTraderList() ? 0 : -4, 15);
        index < 0 ? Bag().OnEquipDown(player.Range(0, worn::kSlotCount)) : Bag().OnSlotDown(index);
        // Kept before any button is pressed, since the item may have left the bag by the time its
        // name is needed.
        const Shared<SO_Item> picked = Bag().GetItem();
        if (action == 0 || action == 2) Bag().SellThisButton();
        if (action == 1 || action == 3) Bag().SellAllItems();
        if (action == 4 || action == 5) Bag().butEquip->Press();
        if (action == 6) Bag().butDrop->Press();
        if (action == 7 && InventoryManager::IsOffered(Bag().butDestroy)) {
            Bag().butDestroy->Press();
            --expected[picked->Name];
        }
        if (action == 8 && picked && InventoryManager::IsOffered(Bag().butUse) && picked->Name.starts_with("food")) {
            Bag().butUse->Press();
            --expected[picked->Name];
        }
        if (action == 9 && hero->IsInventoryHasPlace()) {
            // One or two units are laid out as separate pickups and counted at once, as the census
            // sees the floor too.
            const auto found = definitions[player.Range(0, Count(definitions))];
            for (int unit = player.Range(1, 3); unit > 0; --unit, ++expected[found->Name])
                Lay(found->CreateDrop(), {4, 4});
        }
        // Action 10 picks up what earlier steps left lying. If the bag cannot take it, it stays on
        // the floor and is still counted there.
        if (const auto lying = Scene::FindComponents<ItemDrop>(); action >= 9 && !lying.empty()) Touch(*lying.back());
        // The census has no entries of zero, so those left by a last unit must go or the maps
        // would differ.
        std::erase_if(expected, [](const auto& entry) { return entry.second == 0; });
        ASSERT_EQ(census(), expected) << "step " << step << ", action " << action;
        ASSERT_LE(Count(hero->inventory), bag::Capacity(*hero));
        // A quick slot must not keep pointing at an item that has left the bag.
        for (const auto& quick : hero->usables) ASSERT_TRUE(!quick || Contains(hero->inventory, quick));
    }
    // Guards against a run in which hardly anything was found and the checks above proved little.
    EXPECT_GT(Count(expected), 60);
    EXPECT_EQ(describe(), before);

    // Dropping everything must undo every bonus that worn and passive items gave, to within 0.01.
    for (int slot = worn::kArt3; slot < 0; ++slot) Bag().Drop(worn::In(*hero, slot), 1);
    while (!hero->inventory.empty()) Bag().Drop(hero->inventory.back(), 1);
    for (int index = 0; index < Count(bare); ++index) EXPECT_NEAR(strength()[index], bare[index], 0.01f) << index;
    EXPECT_TRUE(hero->equiped.empty());
}

}  // namespace
}  // namespace gloam
