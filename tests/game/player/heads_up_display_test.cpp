#include <functional>

#include "control_test.h"
#include "game/combat/buff.h"
#include "game/combat/debuff.h"
#include "game/items/item_drop.h"
#include "game/items/so_item_usable.h"
#include "game/player/character_stats_ui.h"
#include "game/player/key_icons.h"
#include "game/player/pet_ui_container.h"
#include "game/player/player_quick_slots.h"
#include "game/player/ui_move.h"
#include "game/player/ui_right_top_bar.h"
#include "game/ui/popup_text_manager.h"
#include "game/world_objects/usable_object.h"
#include "platform/audio/audio.h"
#include "platform/localization/localization.h"
#include "platform/render/bitmap.h"
#include "platform/render/screen.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/widgets/fade_group.h"

namespace gloam {
namespace {

class HudTest : public ControlTest {
protected:
    // Books gold and gems, lets the count take them in, then books more: the second sums still hang under the purse.
    void BookPendingSums() {
        Game().AddMoney(2031, false, false);
        Game().AddCrystall(12, false);
        RunFor(3);
        Game().AddMoney(56, false, false);
        Game().AddCrystall(3, false);
    }

    // Two players on a shared screen, each with five quick slots.
    void BeginTogetherWithFivePockets() {
        Prefs::SetInt("bld_pockets", 5);
        BeginTogether();
        for (const Ref<Character>& each : {hero, partner}) {
            each->usablesSize = 5;
            Hud().UpdateSlots(each);
        }
    }
};

using Tab = UI_RightTopBar::States;

TEST(StatsBarTest, GrowsEverMoreSlowlyWithTheMaximum) {
    for (const auto& [maximum, width] :
         {std::pair(0.f, 0), {10, 100}, {19.2f, 150}, {45, 265}, {75, 330}, {900, 330}}) {
        EXPECT_EQ(StatsBar::WidthFor(maximum), width) << maximum;
    }
}

TEST_F(HudTest, AWoundTrailsBehindTheBarAndNoMaximumShowsNothing) {
    Begin();
    StatsBar& bar = Hud().PanelOf(0)->HpBar;
    hero->HP = hero->HP_max() / 2;
    RunFor(0.6f);
    EXPECT_NEAR(bar.img_bar_current->fillAmount, 0.5f, 0.02f);
    EXPECT_EQ(bar.img_bar_prev->fillAmount, 1);
    RunFor(4);
    EXPECT_EQ(bar.img_bar_prev->fillAmount, bar.img_bar_current->fillAmount);

    bar.UpdateValue(0, 0);
    EXPECT_EQ(bar.img_bar_current->fillAmount, 0);
}

// A bar is as long as its maximum was when the panel took the hero; a grown maximum fills the same length.
TEST_F(HudTest, ABarKeepsItsLengthUntilThePanelTakesTheHeroAgain) {
    Begin();
    CharacterStatsUI& panel = *Hud().PanelOf(0);
    const float length = panel.HpBar.barSize;
    EXPECT_EQ(length, StatsBar::WidthFor(hero->HP_max()));
    hero->SetHP_max(hero->HP_max() + 30);
    RunFor(0.2f);
    EXPECT_EQ(panel.HpBar.barSize, length);
    panel.SetCharacter(hero, 0, {});
    EXPECT_EQ(panel.HpBar.barSize, StatsBar::WidthFor(hero->HP_max()));
}

TEST_F(HudTest, TheRedFlashEndsEvenOnLongFrames) {
    Begin();
    const Color& red = Hud().PanelOf(0)->img_redScreen->color;
    Hud().GetDamageScreen(0, false);
    for (int frame = 0; frame < 8; ++frame) {
        RunFrame(0.3f);
        EXPECT_TRUE(red.a >= 0 && red.a <= 0.8f) << red.a;
    }
    EXPECT_EQ(red.a, 0);
}

// A hero close to death sees it at the edges of his view, where the display leaves the floor bare: at the pulse's
// height they turn plainly red, while the middle, where he fights, stays as it was.
TEST_F(HudTest, AHeroCloseToDeathSeesTheEdgesOfHisViewTurnRed) {
    Begin();
    Screen::SetResolution(1280, 720, false);
    RunFor(0.5f);
    const Ref<Image> wound = Hud().PanelOf(0)->img_redScreen;
    hero->HP = 0.1f * hero->HP_max();
    ASSERT_TRUE(RunUntil([&] { return wound->color.a > 0.9f; }, 3));
    const Bitmap with = Screen::Capture();
    wound->Owner()->SetActive(false);
    const Bitmap without = Screen::Capture();
    wound->Owner()->SetActive(true);

    // How much redder than the bare floor an area turned, on the mean: its red over its green and blue, against the
    // floor's.
    const auto redder = [&](int x0, int y0, int x1, int y1) {
        const auto redness = [](Pixel p) { return p.r - std::max(p.g, p.b); };
        double sum = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) sum += redness(with.At(x, y)) - redness(without.At(x, y));
        }
        return sum / ((x1 - x0) * (y1 - y0));
    };
    const double edges = (redder(0, 260, 40, 460) + redder(1240, 260, 1280, 460) + redder(440, 690, 840, 720)) / 3;
    EXPECT_GE(edges, 20) << "the edges beside and under the hero";
    EXPECT_LT(std::abs(redder(480, 240, 800, 480)), 1) << "the middle";
}

// A player's flash covers their own view: half the screen while it is split, all of it while the two share one view.
TEST_F(HudTest, AFlashCoversThePlayersOwnViewSplitOrShared) {
    BeginTogether();
    const auto wound = [&](int player) { return Hud().PanelOf(player)->img_redScreen->sprite; };
    const Shared<Sprite> whole = Content::Load<Sprite>("hud_wound");
    ASSERT_FALSE(Cameras().IsSplit());
    for (const int player : {0, 1}) EXPECT_EQ(wound(player), whole) << player;

    partner->Owner()->SetPosition2D(kCentre + Vec2(9, 0));
    ASSERT_TRUE(RunUntil([] { return Cameras().IsSplit(); }, 4));
    RunFrames(2);
    EXPECT_EQ(wound(0), Content::Load<Sprite>("hud_wound_left"));
    EXPECT_EQ(wound(1), Content::Load<Sprite>("hud_wound_right"));

    partner->Owner()->SetPosition2D(kCentre + Vec2(1, 0));
    ASSERT_TRUE(RunUntil([] { return !Cameras().IsSplit(); }, 4));
    RunFrames(2);
    for (const int player : {0, 1}) EXPECT_EQ(wound(player), whole) << player;
}

// The line between the halves starts under the count and the purse in the middle at the top, in any window.
TEST_F(HudTest, TheSplitLineLeavesTheCountAndThePurseUncrossed) {
    BeginTogether();
    Game().AddMoney(1700, false, false);
    partner->Owner()->SetPosition2D(kCentre + Vec2(9, 0));
    ASSERT_TRUE(RunUntil([] { return Cameras().IsSplit(); }, 4));
    for (const auto& [width, height] : {std::pair(1920, 1080), {1280, 1024}}) {
        Screen::SetResolution(width, height, false);
        RunFor(1.5f);
        const Ref<SceneObject> line = Part("Divider");
        ASSERT_TRUE(line->GetComponent<Image>()->Enabled());
        const Rect drawn = Widget::Of(line)->ScreenRect();
        EXPECT_GT(drawn.height, height / 2.f);
        for (const Ref<SceneObject>& counter : {Part("MonstersLeft"), Part("Gold")}) {
            EXPECT_FALSE(drawn.Overlaps(Widget::Of(counter)->ScreenRect()))
                << counter->Name() << " at " << width << "x" << height;
        }
    }
}

TEST_F(HudTest, HoldingAcceptForASecondHealsOnce) {
    Begin();
    hero->HP = 20;
    Hud().CharacterStats_ShowHeal(true);
    VirtualInput::Press(Key::enter);
    RunFor(0.9f);
    EXPECT_LT(hero->HP, 21);
    RunFor(0.2f);
    EXPECT_EQ(hero->HP, hero->HP_max());
    EXPECT_FALSE(Hud().PanelOf(0)->IsHealActive());
}

TEST_F(HudTest, AnItemIsNamedUnderTheMouseAndTakenOnlyIntoABagWithRoom) {
    Prefs::SetInt("autoloot", 0);
    Begin();
    const Shared<SO_Item> sword = Content::Load<SO_Item>("sword_soldier");
    const Vec2 spot = kCentre + Vec2(2, 0);
    const Ref<SceneObject> drop = sword->CreateDrop(spot, false);
    drop->GetComponent<ItemDrop>()->isPlayerDrop = true;
    drop->GetComponent<ItemDrop>()->Init(0);
    RunFor(2);
    PointAt(drop->Position2D());
    RunFrames(2);
    EXPECT_NE(Hud().itemTitleText->Text(), "");

    const int carried = Count(hero->inventory);
    for (const bool hasRoom : {false, true}) {
        hero->inv_mod = hasRoom ? 0 : -100;
        for (const Vec2 place : {kCentre, drop->Position2D()}) {
            hero->Owner()->SetPosition2D(place);
            RunFor(0.2f);
        }
        EXPECT_TRUE(Part("UseButton")->ActiveSelf());
        Audio::ClearHistory();
        Tap(Key::e);
        EXPECT_EQ(Count(hero->inventory), carried + hasRoom);
    }
    // The button sounds the pickup's own clip, not the sword's.
    const auto heard = [](std::string_view clip) {
        return std::ranges::any_of(Audio::History(), [&](const PlayedSound& each) { return each.clip == clip; });
    };
    EXPECT_TRUE(heard("item_pickup"));
    EXPECT_FALSE(heard("equip_weapon"));
}

// A keyboard player is told the key of an object that is used at a press, and only to hold one that takes a while.
TEST_F(HudTest, TheUseButtonNamesTheKeyOrAsksForAHold) {
    AddContent(
        "template plaque: {layer: Zones, CircleCollider: {radius: 1, trigger: true}, UsableObject: {}, IUO: {}}");
    AddContent("template lever: {base: plaque, IUO: remove, IUOPress: {pressTimeRequired: 2}}");
    Begin();
    Label& tip = *Hud().PanelOf(0)->txt_useObjectTip;
    for (const auto& [kind, shown] : {std::pair("plaque", "-E-"), {"lever", "[Hold]"}}) {
        Hud().SetUsableObject(Spawn<UsableObject>(kind, kCentre + Vec2(6, 0)), 0);
        EXPECT_EQ(tip.Text(), shown) << kind;
    }
}

// The gauges belong to the use button's corner of the display, for each player: in the middle of the view they would
// hang in the world, away from a hero whom the camera leads.
TEST_F(HudTest, TheGaugesStandJustOverTheUseButton) {
    AddContent(
        "template plaque: {layer: Zones, CircleCollider: {radius: 1, trigger: true}, UsableObject: {}, IUO: {}}");
    BeginTogether();
    for (const Ref<Character>& each : {hero, partner}) {
        each->pois = each->pert = 1;
        Hud().SetUsableObject(Spawn<UsableObject>("plaque", each->Position2D()), each->PlayerID());
    }
    RunFrames(3);
    for (int player = 0; player < 2; ++player) {
        const CharacterStatsUI& panel = *Hud().PanelOf(player);
        const Rect button = panel.btn_useObject->Box()->ScreenRect();
        const Rect poison = panel.PoisonBar.img_bar_Bg->Box()->ScreenRect();
        const Rect stone = panel.PertificationBar.img_bar_Bg->Box()->ScreenRect();
        const Rect icon = Widget::Of(panel.PertificationBar.img_bar_Bg->Owner()->Find("Icon"))->ScreenRect();
        ASSERT_TRUE(panel.PoisonBar.img_bar_Bg->Owner()->ActiveInHierarchy() &&
                    panel.btn_useObject->Owner()->ActiveSelf());
        EXPECT_NEAR(poison.Center().x, button.Center().x, 1) << player;
        EXPECT_NEAR(stone.Center().x, button.Center().x, 1) << player;
        EXPECT_GE(icon.y, button.Max().y) << player;
        EXPECT_LT(stone.y - button.Max().y, 0.04f * Screen::Height()) << player;
        EXPECT_GE(poison.y, stone.Max().y) << player;
    }
}

// On a touch screen a player may drag the use button anywhere: the gauges go with it, and hang under it where the top
// of the display leaves them no room over it.
TEST_F(HudTest, TheGaugesFollowAUseButtonThatThePlayerMoved) {
    AddContent(
        "template plaque: {layer: Zones, CircleCollider: {radius: 1, trigger: true}, UsableObject: {}, IUO: {}}");
    Begin(InputTypes::STICK);
    const Ref<UsableObject> plaque = Spawn<UsableObject>("plaque", hero->Position2D());
    const CharacterStatsUI& panel = *Hud().PanelOf(0);
    const auto rectOf = [](const auto& part) { return Widget::Of(part->Owner())->ScreenRect(); };
    for (const auto& [x, y, over] : {std::tuple(0.8f, 0.4f, true), {0.2f, 0.97f, false}}) {
        Game().StickSettings(true);
        RunFrames(2);
        VirtualInput::TouchDown(0, rectOf(panel.btn_useObject).Center());
        RunFrames(2);
        VirtualInput::TouchMove(0, {x * Screen::Width(), y * Screen::Height()});
        RunFrames(2);
        VirtualInput::TouchUp(0);
        RunFrames(2);
        Game().StickSettings(false);
        Game().Continue();
        hero->pois = hero->pert = 1;
        Hud().SetUsableObject(plaque, 0);
        RunFrames(3);
        const Rect button = rectOf(panel.btn_useObject);
        const Rect poison = rectOf(panel.PoisonBar.img_bar_Bg);
        const Rect stone = rectOf(panel.PertificationBar.img_bar_Bg);
        ASSERT_TRUE(panel.PoisonBar.img_bar_Bg->Owner()->ActiveInHierarchy());
        ASSERT_NEAR(button.Center().x, x * Screen::Width(), 1);
        EXPECT_NEAR(poison.Center().x, button.Center().x, 1) << y;
        EXPECT_NEAR(stone.Center().x, button.Center().x, 1) << y;
        const float gap = over ? stone.y - button.Max().y : button.y - stone.Max().y;
        EXPECT_TRUE(gap >= 0 && gap < 0.04f * Screen::Height()) << y << ": " << gap;
        for (const Rect& gauge : {poison, stone}) {
            EXPECT_FALSE(gauge.Overlaps(button)) << y;
            EXPECT_TRUE(gauge.y >= 0 && gauge.Max().y <= Screen::Height()) << y;
        }
    }
}

// A boss's bar lies in the use button's band of the display (a fallen partner is revived there during the fight):
// while the bar is shown a button offered there rises clear of it and of the boss's name, the gauges with it, and
// goes back once the bar is gone.
class BossBarHudTest : public HudTest {
public:
    void ExpectClearOfTheBossBar(const std::vector<Ref<Character>>& heroes) {
        AddContent(
            "template plaque: {layer: Zones, CircleCollider: {radius: 1, trigger: true}, UsableObject: {}, IUO: {}}");
        const auto rectOf = [](const auto& part) { return Widget::Of(part->Owner())->ScreenRect(); };
        std::vector<Rect> before;
        for (const Ref<Character>& each : heroes) {
            each->pert = 1;
            Hud().SetUsableObject(Spawn<UsableObject>("plaque", each->Position2D()), each->PlayerID());
        }
        RunFrames(3);
        for (const Ref<Character>& each : heroes)
            before.push_back(rectOf(Hud().PanelOf(each->PlayerID())->btn_useObject));

        const Ref<SceneObject> bossPanel = Hud().bossHp1->Owner()->Parent();
        bossPanel->SetActive(true);
        RunFrames(3);
        std::vector<Rect> bossParts{Widget::Of(bossPanel)->ScreenRect()};
        for (const Ref<SceneObject>& part : bossPanel->Children()) {
            if (part->ActiveSelf()) bossParts.push_back(Widget::Of(part)->ScreenRect());
        }
        for (const Ref<Character>& each : heroes) {
            const CharacterStatsUI& panel = *Hud().PanelOf(each->PlayerID());
            const Rect button = rectOf(panel.btn_useObject);
            ASSERT_TRUE(panel.btn_useObject->Owner()->ActiveInHierarchy());
            for (const Rect& part : bossParts) EXPECT_FALSE(button.Overlaps(part)) << each->PlayerID();
            EXPECT_LT(button.y - before[each->PlayerID()].y, 0.2f * Screen::Height());
            EXPECT_GE(rectOf(panel.PertificationBar.img_bar_Bg).y, button.Max().y);
        }

        bossPanel->SetActive(false);
        RunFrames(3);
        for (const Ref<Character>& each : heroes) {
            EXPECT_EQ(rectOf(Hud().PanelOf(each->PlayerID())->btn_useObject), before[each->PlayerID()]);
        }
    }

    // A hero who keeps the boss at a distance walks to the arena's lower edge, under the boss's bar: the bar goes faint
    // while his figure is under it, and whole again once he is clear.
    void ExpectTheBossBarFaintOver(const Ref<Character>& walker) {
        const Ref<SceneObject> bossPanel = Hud().bossHp1->Owner()->Parent();
        bossPanel->SetActive(true);
        Cameras().controled = false;
        RunFrames(3);
        const Ref<FadeGroup> fade = bossPanel->GetComponent<FadeGroup>();
        ASSERT_TRUE(fade);
        EXPECT_EQ(fade->alpha, 1);
        const Camera& camera = *Cameras().cam();
        const Vec2 clear = walker->Position2D();
        walker->Owner()->SetPosition2D(camera.ScreenToWorld(Widget::Of(bossPanel)->ScreenRect().Center()));
        RunFor(0.5f);
        EXPECT_FLOAT_EQ(fade->alpha, 0.3f) << walker->PlayerID();
        walker->Owner()->SetPosition2D(clear);
        RunFor(0.5f);
        EXPECT_EQ(fade->alpha, 1) << walker->PlayerID();
    }
};

TEST_F(BossBarHudTest, TheUseButtonOfOnePlayerRisesOverTheBossBar) {
    Begin();
    ExpectClearOfTheBossBar({hero});
}

TEST_F(BossBarHudTest, TheUseButtonsOfTwoPlayersRiseOverTheBossBar) {
    BeginTogether();
    ExpectClearOfTheBossBar({hero, partner});
}

TEST_F(BossBarHudTest, TheBossBarGoesFaintOverTheHeroUnderIt) {
    Begin();
    ExpectTheBossBarFaintOver(hero);
}

TEST_F(BossBarHudTest, TheBossBarGoesFaintOverThePartnerUnderIt) {
    BeginTogether();
    ExpectTheBossBarFaintOver(partner);
}

// Glyphs of the selected slot: the use button and the arrows, by the slots there are and the one selected.
TEST_F(HudTest, APadSeesHowToUseAndMoveTheSelectedSlot) {
    pad = VirtualInput::PlugPad();
    Begin(InputTypes::GAMEPAD);
    struct Case {
        int pockets, selected;
        bool use, left, right;
    };
    for (const Case& each : {Case{3, 0, true, false, true},
                             {3, 1, true, true, true},
                             {3, 2, true, true, false},
                             {1, 0, false, false, false}}) {
        hero->usablesSize = each.pockets;
        hero->curUsableIndex = each.selected;
        Hud().UpdateSlots(hero);
        const PlayerQuickSlot& slot = *Hud().playerQuickSlots[0]->quickSlots[each.selected];
        const auto shown = [](const Ref<Image>& glyph) { return glyph->Owner()->ActiveSelf(); };
        EXPECT_EQ(shown(slot.img_gmpd_useIcon), each.use) << each.pockets << " " << each.selected;
        EXPECT_EQ(shown(slot.img_gmpd_arrowLeft), each.left) << each.pockets << " " << each.selected;
        EXPECT_EQ(shown(slot.img_gmpd_arrowRight), each.right) << each.pockets << " " << each.selected;
    }
}

// A slot's key number keeps to its corner: drawn or not, it changes no pixel of any quick item's picture, at the
// picture's size for a keyboard and at its larger size in a pad's selected slot.
TEST_F(HudTest, ASlotsNumberCoversNoPartOfThePicture) {
    Begin();
    RunFrames(2);
    PlayerQuickSlot& slot = *Hud().playerQuickSlots[0]->quickSlots[0];
    const auto drawn = [&](bool number, bool picture) {
        slot.txt_number->SetEnabled(number);
        slot.img_icon->SetEnabled(picture);
        return Screen::Capture();
    };
    // The pixels of the slot.
    const Rect box = Widget::Of(slot.Owner())->ScreenRect();
    std::vector<Vec2i> inside;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.Max().y); ++y) {
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.Max().x); ++x) inside.emplace_back(x, y);
    }
    const auto differs = [](const Bitmap& one, const Bitmap& other, Vec2i at) {
        return !(one.At(at.x, at.y) == other.At(at.x, at.y));
    };
    // Where the number draws is the same over any picture; where a picture draws is told with the number off.
    slot.UpdateSlot(Content::Load<SO_ItemUsable>("potion_health"), 0, 0);
    const Bitmap bare = drawn(false, false);
    std::map<bool, std::vector<Vec2i>> number;
    for (const bool pad : {false, true}) {
        slot.UpdateGamepadUI_IconColor(pad, true);
        const Bitmap alone = drawn(true, false);
        std::ranges::copy_if(inside, std::back_inserter(number[pad]),
                             [&](Vec2i at) { return differs(alone, bare, at); });
        ASSERT_FALSE(number[pad].empty());
    }
    int items = 0;
    for (const Shared<SO_ItemUsable>& item : Content::LoadAll<SO_ItemUsable>()) {
        if (!item->canAddInQuickSlots || !item->Icon) continue;
        ++items;
        slot.UpdateSlot(item, 0, 0);
        for (const bool pad : {false, true}) {
            slot.UpdateGamepadUI_IconColor(pad, true);
            const Bitmap picture = drawn(false, true);
            const auto covered =
                std::ranges::count_if(number[pad], [&](Vec2i at) { return differs(picture, bare, at); });
            EXPECT_EQ(covered, 0) << item->AssetName() << (pad ? " in a pad's slot" : "");
        }
    }
    EXPECT_GT(items, 10);
}

// The pad's glyphs over the selected slot, its use button between the arrows, keep clear of the counts and the key
// numbers: of its own and of the slots beside it, as large as two players' rows are drawn and as small as a squarer
// window draws them.
TEST_F(HudTest, APadsGlyphsKeepClearOfTheCountsBesideThem) {
    BeginTogetherWithFivePockets();
    for (int i = 0; i < 3; ++i) {
        const Shared<SO_ItemUsable> item = CopyOf(Content::Load<SO_ItemUsable>("potion_health"));
        item->count = 88;
        partner->usables.resize(std::max<size_t>(partner->usables.size(), i + 1));
        partner->usables[i] = item;
    }
    partner->curUsableIndex = 1;
    Hud().UpdateSlots(partner);
    const PlayerQuickSlotsUI& row = *Hud().playerQuickSlots[1];
    const PlayerQuickSlot& selected = *row.quickSlots[1];
    ASSERT_TRUE(selected.img_gmpd_arrowLeft->Owner()->ActiveSelf() &&
                selected.img_gmpd_arrowRight->Owner()->ActiveSelf());
    const std::vector<Ref<Image>> glyphs{selected.img_gmpd_useIcon, selected.img_gmpd_arrowLeft,
                                         selected.img_gmpd_arrowRight};
    std::vector<Ref<Label>> counts;
    for (int i = 0; i < 3; ++i) {
        counts.push_back(row.quickSlots[i]->txt_count);
        counts.push_back(row.quickSlots[i]->txt_number);
    }
    const auto drawn = [&](bool glyph, bool count) {
        for (const Ref<Image>& each : glyphs) each->SetEnabled(glyph);
        for (const Ref<Label>& each : counts) each->SetEnabled(count);
        return Screen::Capture();
    };
    for (const auto& [width, height] : {std::pair(1920, 1080), {1280, 1024}}) {
        SCOPED_TRACE(Format("{0}x{1}", width, height));
        Screen::SetResolution(width, height, false);
        RunFrames(2);
        const Bitmap bare = drawn(false, false);
        // Round the three slots: a slot's height above them, half a slot to each side, and down to the screen's edge.
        const Rect first = Widget::Of(row.quickSlots[0]->Owner())->ScreenRect();
        const Rect last = Widget::Of(row.quickSlots[2]->Owner())->ScreenRect();
        const auto inkOf = [&](const Bitmap& picture) {
            std::vector<Vec2i> ink;
            for (int y = 0; y < std::min(height, static_cast<int>(first.Max().y + first.height)); ++y) {
                for (int x = std::max(0, static_cast<int>(first.x - first.width / 2));
                     x < std::min(width, static_cast<int>(last.Max().x + last.width / 2)); ++x) {
                    if (!(picture.At(x, y) == bare.At(x, y))) ink.emplace_back(x, y);
                }
            }
            return ink;
        };
        const std::vector<Vec2i> glyphInk = inkOf(drawn(true, false)), countInk = inkOf(drawn(false, true));
        drawn(true, true);
        ASSERT_FALSE(glyphInk.empty() || countInk.empty());
        // A few pixels of the screen between any two of them, at least.
        int nearest = std::numeric_limits<int>::max();
        for (const Vec2i& g : glyphInk) {
            for (const Vec2i& c : countInk)
                nearest = std::min(nearest, std::max(std::abs(g.x - c.x), std::abs(g.y - c.y)));
        }
        EXPECT_GE(nearest, 4);
    }
    Screen::SetResolution(1920, 1080, false);
    RunFrames(2);
}

// The pad beside a keyboard sees its glyphs over its selected slot, drawn as its buttons, while the keyboard's row
// shows none.
TEST_F(HudTest, APadBesideAKeyboardSeesItsGlyphsOverItsSlot) {
    BeginTogetherWithFivePockets();
    ASSERT_FALSE(KeyBinding::UsesGamepad());
    for (const Ref<Character>& each : {hero, partner}) {
        each->curUsableIndex = 1;
        Hud().UpdateSlots(each);
    }
    RunFrames(2);
    const PlayerQuickSlot& selected = *Hud().playerQuickSlots[1]->quickSlots[1];
    using Key = KeyIconData::KeyID;
    const std::array<std::pair<Ref<Image>, Key>, 3> glyphs{{{selected.img_gmpd_useIcon, Key::L1},
                                                            {selected.img_gmpd_arrowLeft, Key::Arrow_Left},
                                                            {selected.img_gmpd_arrowRight, Key::Arrow_Right}}};
    for (const auto& [glyph, key] : glyphs) {
        EXPECT_TRUE(glyph->Owner()->ActiveInHierarchy() && glyph->Enabled()) << glyph->Owner()->Name();
        EXPECT_EQ(glyph->sprite, KeyIconsContainer::GetKeyIcon(key)) << glyph->Owner()->Name();
    }
    for (const Ref<PlayerQuickSlot>& slot : Hud().playerQuickSlots[0]->quickSlots) {
        EXPECT_FALSE(slot->img_gmpd_useIcon->Owner()->ActiveInHierarchy());
    }
}

// Each player's effects stand under their own bars, from their corner outwards: the second player's mirror the
// first's rather than start far from the portrait, beside the purse.
TEST_F(HudTest, EachPlayerKeepsTheirOwnEffectIcons) {
    BeginTogether();
    hero->AddEffect(Content::Load<Buff>("buff_Rage"));
    partner->AddEffect(Content::Load<Buff>("buff_HP_reg"));
    Hud().UpdateBuffsList(0);
    Hud().UpdateBuffsList(1);
    for (const int player : {0, 1}) EXPECT_EQ(Hud().PanelOf(player)->buffsRoot->ChildCount(), 1);
    RunFrames(2);
    const Rect first = Widget::Of(Hud().PanelOf(0)->buffsRoot->Child(0))->ScreenRect();
    const Rect second = Widget::Of(Hud().PanelOf(1)->buffsRoot->Child(0))->ScreenRect();
    EXPECT_NEAR(first.x, static_cast<float>(Screen::Size().x) - second.Max().x, 1);
    hero->RemoveEffect(BuffTypes::Rage);
    Hud().UpdateBuffsList(0);
    EXPECT_EQ(Hud().PanelOf(0)->buffsRoot->ChildCount(), 0);
    EXPECT_EQ(Hud().PanelOf(1)->buffsRoot->ChildCount(), 1);
}

TEST_F(HudTest, TwoPlayersWithOneTargetShareItsPanel) {
    Prefs::SetInt("autoTarget", 1);
    BeginTogether();
    SpawnDummy(kCentre);
    RunFor(1);
    EXPECT_EQ(Widget::Of(Part("FirstTarget"))->offset.x, 0);
    EXPECT_FALSE(Part("SecondTarget")->ActiveSelf());
    SpawnDummy(partner->Position2D() + Vec2(0.7f, 0));
    RunFor(1);
    EXPECT_LT(Widget::Of(Part("FirstTarget"))->offset.x, 0);
    EXPECT_TRUE(Part("SecondTarget")->ActiveSelf());
}

// The target panel goes when its hero falls: it does not hang behind the result screen, which in a squarer window
// would put it between the emblem and the words of the fall.
TEST_F(HudTest, AFallenHeroLeavesNoTargetPanel) {
    Prefs::SetInt("autoTarget", 1);
    Begin();
    SpawnDummy(kCentre + Vec2(0.8f, 0));
    RunFor(1);
    ASSERT_TRUE(Part("FirstTarget")->ActiveInHierarchy());
    hero->HP = 1;
    hero->SetDamageRPC({.dmg = 50});
    ASSERT_FALSE(hero->alive);
    RunFor(1);
    EXPECT_FALSE(Part("FirstTarget")->ActiveInHierarchy());
}

// On a shared screen the purse comes to the middle under the monster count; the target panels go below it and the sum
// still to be counted into it, in a squarer window too, where the count drops under the bars.
TEST_F(HudTest, TwoPlayersSeeTheirTargetBelowThePurse) {
    Prefs::SetInt("autoTarget", 1);
    BeginTogether();
    SpawnDummy(kCentre);
    RunFor(1);
    Game().AddMoney(24, false, false);
    const Ref<SceneObject> name = Part("FirstTarget")->Find("Name");
    for (const auto& [width, height] : {std::pair(1920, 1080), {1024, 768}, {1280, 1024}, {1920, 1080}}) {
        Screen::SetResolution(width, height, false);
        RunFrames(2);
        ASSERT_TRUE(name->ActiveInHierarchy());
        const Rect target = Widget::Of(name)->ScreenRect();
        for (const Ref<SceneObject>& above :
             {Part("Gold")->Find("Pending"), Part("Gold")->Find("Value"), Part("MonstersLeft")}) {
            EXPECT_LT(target.Max().y, Widget::Of(above)->ScreenRect().y)
                << above->Name() << " at " << width << "x" << height;
        }
    }
}

// A hero with a perk to take sees its button in the middle of the top, under the count and the purse. Where it would
// cover the target that a shared screen or a squarer window drops below the bars, it waits out of sight until the
// target is gone.
class PerkOfferTest : public HudTest {
public:
    void ExpectTheOfferToLeaveTheTopInSight(bool showsBesideATargetIn16By9) {
        const Ref<Mob> foe = SpawnDummy(kCentre + Vec2(0.8f, 0));
        foe->AddToGM_RPC();
        hero->SetClearCounterProgress(hero->ClearCounterNextPerk());
        RunFor(1);
        const Ref<SceneObject> offer = Part("Offer");
        const Ref<SceneObject> target = Part("FirstTarget");
        const auto shown = [&] {
            const Ref<FadeGroup> fade = offer->GetComponent<FadeGroup>();
            return offer->ActiveInHierarchy() && fade->alpha > 0 && fade->interactable;
        };
        const auto overlaps = [&](const Ref<SceneObject>& part) {
            return Widget::Of(part)->ScreenRect().Overlaps(Widget::Of(offer)->ScreenRect());
        };
        for (const bool fighting : {true, false}) {
            if (!fighting) {
                Destroy(foe->Owner());
                RunFrames(3);
                ASSERT_FALSE(target->ActiveInHierarchy());
            }
            for (const auto& [width, height] : {std::pair(1920, 1080), {1280, 1024}, {1280, 800}, {1280, 720}}) {
                Screen::SetResolution(width, height, false);
                RunFrames(2);
                const std::string where = Format("{0}x{1}{2}", width, height, fighting ? " in a fight" : "");
                ASSERT_TRUE(offer->ActiveInHierarchy()) << where;
                for (const Ref<SceneObject>& counter : {Part("Purse"), Part("Gold")->Find("Pending"),
                                                        Part("Gems")->Find("Pending"), Part("MonstersLeft")}) {
                    if (counter->ActiveInHierarchy()) {
                        EXPECT_FALSE(overlaps(counter)) << counter->Name() << " at " << where;
                    }
                }
                EXPECT_GT(Widget::Of(offer)->ScreenRect().y, height / 2.f) << "over the hero at " << where;
                bool covers = false;
                if (fighting) {
                    ASSERT_TRUE(target->ActiveInHierarchy());
                    covers = overlaps(target) || overlaps(target->Find("Name")) || overlaps(target->Find("Class"));
                }
                EXPECT_EQ(shown(), !covers) << where;
                if (fighting && width == 1920) {
                    EXPECT_EQ(shown(), showsBesideATargetIn16By9);
                }
            }
        }
        Screen::SetResolution(1920, 1080, false);
        RunFrames(2);
    }
};

TEST_F(PerkOfferTest, TheOfferStandsBesideATargetOrWaitsForItToGo) {
    Prefs::SetInt("autoTarget", 1);
    Begin();
    ExpectTheOfferToLeaveTheTopInSight(true);
}

TEST_F(PerkOfferTest, OnASharedScreenTheOfferStandsUnderThePurseAndWaitsForTheTarget) {
    Prefs::SetInt("autoTarget", 1);
    BeginTogether();
    // The sum still to be counted hangs under the purse.
    BookPendingSums();
    ExpectTheOfferToLeaveTheTopInSight(false);
}

// On a shared screen each row of slots keeps to its half, clear of the skill reminders in the first player's corner,
// in a squarer window too; where there is room it stands at its share of the display.
TEST_F(HudTest, TwoRowsOfSlotsLeaveTheSkillRemindersUncovered) {
    BeginTogetherWithFivePockets();
    const auto rectOf = [](std::string_view name) { return Widget::Of(Part(name))->ScreenRect(); };
    for (const auto& [width, height] : {std::pair(1920, 1080), {1280, 1024}, {1280, 720}, {1480, 720}}) {
        Screen::SetResolution(width, height, false);
        RunFrames(2);
        ASSERT_TRUE(Part("KeyboardHud")->ActiveInHierarchy() || Part("GamepadHud")->ActiveInHierarchy());
        const Rect first = rectOf("FirstSlots"), second = rectOf("SecondSlots");
        for (const std::string_view orb : {"Fast", "Strong", "Special"}) {
            for (const std::string_view row : {"KeyboardHud", "GamepadHud"}) {
                const Ref<SceneObject> reminder = Part(row)->Find(orb);
                if (!reminder->ActiveInHierarchy()) continue;
                EXPECT_FALSE(Widget::Of(reminder)->ScreenRect().Overlaps(first))
                    << orb << " at " << width << "x" << height;
            }
        }
        EXPECT_LE(first.Max().x, width / 2.f) << width << "x" << height;
        EXPECT_GE(second.x, width / 2.f) << width << "x" << height;
        EXPECT_NEAR(first.Center().x, width - second.Center().x, 1) << width << "x" << height;
    }
    Screen::SetResolution(1920, 1080, false);
    RunFrames(2);
    EXPECT_NEAR(rectOf("FirstSlots").Center().x, 1920 * 0.3f, 2);
}

// The sum still to be counted into the purse hangs between the count and the top bar's buttons, clear of both: the
// count's comma reaches about half its font below the middle of its line, and digits about 0.45 of theirs either way.
TEST_F(HudTest, ThePendingSumStaysClearOfTheCountAndTheButtonsBelow) {
    Begin();
    BookPendingSums();
    RunFor(0.3f);  // past the bump of the booking, short of the count-up
    for (const auto& [width, height] : {std::pair(1920, 1080), {1280, 720}, {1280, 1024}, {1480, 720}}) {
        Screen::SetResolution(width, height, false);
        RunFrames(2);
        const float scale = Canvas::ScaleAt(*Part("Purse"));
        const float buttonsTop = Widget::Of(Part("TopBar"))->ScreenRect().Max().y;
        for (const char* line : {"Gold", "Gems"}) {
            const Ref<SceneObject> count = Part(line)->Find("Value");
            const Ref<SceneObject> pending = Part(line)->Find("Pending");
            ASSERT_TRUE(pending->ActiveInHierarchy()) << line;
            const float countFont = count->GetComponent<Label>()->fontSize * scale;
            const float pendingFont = pending->GetComponent<Label>()->fontSize * scale;
            const float countMiddle = Widget::Of(count)->ScreenRect().Center().y;
            const float pendingMiddle = Widget::Of(pending)->ScreenRect().Center().y;
            EXPECT_LE(pendingMiddle + 0.45f * pendingFont, countMiddle - 0.5f * countFont)
                << line << " at " << width << "x" << height;
            EXPECT_GE(pendingMiddle - 0.45f * pendingFont, buttonsTop + 2 * scale)
                << line << " at " << width << "x" << height;
        }
    }
}

// A text that pops up near the top never lands on the foe's panel, its name or its kind, wherever the panel hangs:
// below the purse in split screen, or below the bars in a squarer window.
class FloatingTextHudTest : public HudTest {
public:
    // A floating text as a player sees it: its plate where the plate is drawn, else its words.
    struct ShownText {
        Ref<Label> label;
        Ref<SceneObject> plate;
        Rect rect;
    };

    static std::vector<ShownText> ShownTexts() {
        std::vector<ShownText> shown;
        for (const Ref<SceneObject>& popup : PopupTextManager::Instance->popupPool) {
            if (!popup->ActiveSelf() || popup->GetComponent<FadeGroup>()->alpha < 0.05f) continue;
            const Ref<Label> label = popup->GetComponentInChildren<Label>();
            const Ref<SceneObject> plate = label->Owner()->Parent();
            const Ref<SceneObject> seen = plate->GetComponent<Image>()->Enabled() ? plate : label->Owner();
            shown.push_back({label, plate, Widget::Of(seen)->ScreenRect()});
        }
        return shown;
    }

    // Eight blows' numbers at a point, as a fight round it puts up, take the room above it.
    void CrowdAbove(Vec2 point, float spread = 0) {
        for (int blow = 0; blow < 8; ++blow) {
            PopupTextManager::Instance->CreatePopupText(point + Vec2(spread * (blow % 3 - 1), 0), "-8.4", colors::kRed,
                                                        0.85f);
            RunFrames(3);
        }
    }

    // In the two smallest windows, the numbers of a fight round the hero take the room above him; then `after` runs.
    void CrowdAboveTheHeroInSmallWindows(const std::function<void(Vec2 point)>& after) {
        for (const auto& [width, height] : {std::pair(1280, 720), {1280, 1024}}) {
            SCOPED_TRACE(Format("{0}x{1}", width, height));
            Screen::SetResolution(width, height, false);
            RunFor(2.5f);  // till the texts of the last size have gone
            const Vec2 point = Cameras().GetScreenPoint(hero->Position2D());
            CrowdAbove(point, 0.01f * width);
            after(point);
        }
    }

    // Checks a text in each frame of its second, and that it showed in most of them.
    void Follow(std::string_view words, const std::function<void(const Rect&)>& check) {
        int seen = 0;
        for (int frame = 0; frame < 60; ++frame) {
            RunFrames(1);
            for (const ShownText& text : ShownTexts()) {
                if (text.label->Text() != words) continue;
                ++seen;
                SCOPED_TRACE(Format("frame {0}", frame));
                check(text.rect);
            }
        }
        EXPECT_GT(seen, 30) << words;
    }

    void ExpectTextsClearOfTheTarget(std::initializer_list<std::pair<int, int>> sizes) {
        SpawnDummy(kCentre + Vec2(0.8f, 0));
        RunFor(1);
        PopupTextManager& texts = *PopupTextManager::Instance;
        const Ref<SceneObject> panel = Part("FirstTarget");
        for (const auto& [width, height] : sizes) {
            SCOPED_TRACE(Format("{0}x{1}", width, height));
            Screen::SetResolution(width, height, false);
            RunFor(2.5f);  // till the texts of the last size have gone
            ASSERT_TRUE(panel->ActiveInHierarchy());
            float panelBottom = Widget::Of(panel)->ScreenRect().y;
            for (const Ref<SceneObject>& part : panel->Children()) {
                if (part->ActiveInHierarchy()) panelBottom = std::min(panelBottom, Widget::Of(part)->ScreenRect().y);
            }
            const float middle = Widget::Of(panel)->ScreenRect().Center().x;
            for (const float below : {0.f, 20.f, 60.f}) {
                texts.CreatePopupText({middle, panelBottom - below}, "-4.6", colors::kRed, 0.85f);
                texts.CreatePopupText({middle, panelBottom - below}, "POISON", colors::kRed, 1.5f);
            }
            for (const float later : {0.05f, 0.6f, 1.2f}) {
                RunFor(later);
                for (const ShownText& text : ShownTexts()) {
                    EXPECT_LE(text.rect.Max().y, panelBottom) << text.label->Text();
                }
            }
        }
    }
};

TEST_F(FloatingTextHudTest, OnASharedScreenTextsKeepClearOfTheFoesPanelUnderThePurse) {
    Prefs::SetInt("autoTarget", 1);
    BeginTogether();
    ExpectTextsClearOfTheTarget({{1920, 1080}, {1280, 720}, {1280, 1024}});
}

TEST_F(FloatingTextHudTest, AloneTextsKeepClearOfTheFoesPanelAtTheTopOrUnderTheBars) {
    Prefs::SetInt("autoTarget", 1);
    Begin();
    ExpectTextsClearOfTheTarget({{1920, 1080}, {1280, 1024}, {1480, 720}});
}

// The centre message, a new quest or a floor's name, is written under the foes' panels wherever they hang: below the
// bars in a squarer window, and further down in one shared by two, where the count and the purse come first.
class CentreMessageHudTest : public HudTest {
public:
    void ExpectTheMessageUnderTheTargets(std::initializer_list<std::pair<int, int>> sizes) {
        for (const Ref<Character>& each : {hero, partner}) {
            if (each) SpawnDummy(each->Position2D() + Vec2(0.8f, 0));
        }
        RunFor(1);
        const Ref<Label> message = Part("CentreMessage")->GetComponent<Label>();
        for (const auto& [width, height] : sizes) {
            SCOPED_TRACE(Format("{0}x{1}", width, height));
            Screen::SetResolution(width, height, false);
            RunFrames(2);
            Game().ShowMessage("New quest: \"Vermin of the Vaults\"", {});
            RunFor(1.2f);  // faded in, and not yet rising
            float panelsBottom = static_cast<float>(height);
            for (const std::string_view name : {"FirstTarget", "SecondTarget"}) {
                const Ref<SceneObject> panel = Part(name);
                if (!panel->ActiveInHierarchy()) continue;
                panelsBottom = std::min(panelsBottom, Widget::Of(panel)->ScreenRect().y);
                for (const Ref<SceneObject>& part : panel->Children()) {
                    if (part->ActiveInHierarchy())
                        panelsBottom = std::min(panelsBottom, Widget::Of(part)->ScreenRect().y);
                }
            }
            ASSERT_LT(panelsBottom, height);
            // The highest row that the letters ink, told by drawing the same frame without them.
            const Bitmap with = Screen::Capture();
            message->SetEnabled(false);
            const Bitmap without = Screen::Capture();
            message->SetEnabled(true);
            const Rect box = Widget::Of(message->Owner())->ScreenRect();
            int inkTop = -1;
            for (int y = std::min(height, static_cast<int>(box.Max().y)) - 1; y >= box.y && inkTop < 0; --y) {
                for (int x = std::max(0, static_cast<int>(box.x)); x < std::min(width, static_cast<int>(box.Max().x));
                     ++x) {
                    if (!(with.At(x, y) == without.At(x, y))) {
                        inkTop = y;
                        break;
                    }
                }
            }
            ASSERT_GE(inkTop, 0);
            EXPECT_LT(inkTop, panelsBottom);
            RunFor(3);
        }
        Screen::SetResolution(1920, 1080, false);
        RunFrames(2);
    }
};

TEST_F(CentreMessageHudTest, TwoPlayersReadItUnderTheirTargets) {
    Prefs::SetInt("autoTarget", 1);
    BeginTogether();
    ExpectTheMessageUnderTheTargets({{1920, 1080}, {1280, 720}, {1280, 1024}, {1024, 768}});
}

TEST_F(CentreMessageHudTest, OnePlayerReadsItUnderTheTarget) {
    Prefs::SetInt("autoTarget", 1);
    Begin();
    ExpectTheMessageUnderTheTargets({{1920, 1080}, {1280, 1024}, {1024, 768}});
}

// A floor's last blow puts up its number and the hero's experience just as "FLOOR CLEARED" and the perk's button
// come, and the texts that rise into those are drawn faint there, so that the notices read whole.
TEST_F(FloatingTextHudTest, TheLastBlowsTextsGiveWayToTheClearedFloorAndThePerk) {
    Prefs::SetInt("autoTarget", 1);
    Prefs::SetInt("Endless", 1);
    Begin();
    const Ref<Label> message = Part("CentreMessage")->GetComponent<Label>();
    const Ref<SceneObject> offer = Part("Offer");
    for (const auto& [width, height] : {std::pair(1280, 720), {1280, 1024}}) {
        SCOPED_TRACE(Format("{0}x{1}", width, height));
        Screen::SetResolution(width, height, false);
        const Ref<Mob> foe = SpawnMonster(kCentre + Vec2(0.8f, 0));
        foe->XP_price = 13;
        hero->SetClearCounterProgress(hero->ClearCounterNextPerk() - 1);
        Game().floorWasCleared = false;
        RunFor(3);
        hero->SetDamageRPC({.dmg = 3});
        foe->SetDamageRPC({.dmg = 5000, .source = hero->ctrl});
        ASSERT_EQ(message->Text(), "FLOOR CLEARED");
        int faint = 0;
        for (int frame = 0; frame < 40; ++frame) {
            RunFrames(1);
            ASSERT_TRUE(offer->ActiveInHierarchy());
            Widget& box = *Widget::Of(message->Owner());
            const Rect rect = box.ScreenRect();
            const Vec2 lines = Vec2(message->WantedWidth(), message->WantedHeight(box.LaidOutSize().x)) *
                               (rect.height / box.LaidOutSize().y);
            const std::array notices{Rect::FromCenter(rect.Center(), lines), Widget::Of(offer)->ScreenRect()};
            for (const ShownText& text : ShownTexts()) {
                if (message->color.a <= 0 ||
                    std::ranges::none_of(notices, [&](Rect n) { return n.Overlaps(text.rect); }))
                    continue;
                ++faint;
                EXPECT_LE(text.label->color.a, 0.2f) << text.label->Text() << " in frame " << frame;
                EXPECT_LE(text.plate->GetComponent<Image>()->color.a, 0.2f)
                    << text.label->Text() << " in frame " << frame;
            }
        }
        EXPECT_GT(faint, 0) << "nothing rose into the notices";
        RunFor(4);
    }
}

// The texts rise from the floor under everything the game writes over it: the display is drawn over a number that
// crosses a skill's orb, and the centre message over one that rises into its words.
TEST_F(FloatingTextHudTest, TheDisplayAndTheCentreMessageAreDrawnOverTheTexts) {
    Begin();
    RunFor(1);
    PopupTextManager& texts = *PopupTextManager::Instance;
    // Here only the order of drawing tells: no text gives way to the message by fading.
    texts.topNotices.clear();
    Game().ShowMessage("FLOOR CLEARED", {});
    RunFor(1.2f);  // faded in, and not yet rising
    const Ref<SceneObject> pool = texts.popupPool.front()->Parent();
    const std::array layers{Part("HeadsUp"), Part("Notices")};
    const std::array under{Part("KeyboardHud")->Find("Fast"), Part("CentreMessage")};
    for (const Ref<SceneObject>& part : under) {
        ASSERT_TRUE(part->ActiveInHierarchy());
        // The clip lifts a text a little above its point.
        texts.CreatePopupText(MiddleOf(part) - Vec2(0, 0.04f * Screen::Height()), "8888", colors::kGreen, 2);
    }
    RunFrames(4);

    const auto without = [](std::initializer_list<Ref<SceneObject>> hidden) {
        for (const Ref<SceneObject>& each : hidden) each->SetActive(false);
        Bitmap picture = Screen::Capture();
        for (const Ref<SceneObject>& each : hidden) each->SetActive(true);
        return picture;
    };
    const Bitmap whole = without({});
    const Bitmap noTexts = without({pool});
    for (const Ref<SceneObject>& layer : layers) {
        SCOPED_TRACE(layer->Name());
        const Bitmap noLayer = without({layer});
        const Bitmap neither = without({layer, pool});
        // Where both the layer and a text put ink, the picture is the layer's own, but for the soft edges of its
        // letters and shapes, through which the text shows.
        int crossed = 0;
        int layerOnTop = 0;
        for (int y = 0; y < whole.Size().y; ++y) {
            for (int x = 0; x < whole.Size().x; ++x) {
                if (noTexts.At(x, y) == neither.At(x, y) || noLayer.At(x, y) == neither.At(x, y)) continue;
                ++crossed;
                if (whole.At(x, y) == noTexts.At(x, y)) ++layerOnTop;
            }
        }
        ASSERT_GT(crossed, 100) << "no text crosses the layer";
        EXPECT_GE(layerOnTop, 0.75f * crossed);
    }
}

// Coins taken low on the screen put their texts up above the quick slots, whose icons and counts stay in sight;
// beside the row a text stays where it was put up.
TEST_F(FloatingTextHudTest, TextsStartAboveTheQuickSlots) {
    Prefs::SetInt("bld_pockets", 5);
    Begin();
    hero->usablesSize = 5;
    Hud().UpdateSlots(hero);
    PopupTextManager& texts = *PopupTextManager::Instance;
    const Ref<SceneObject> row = Part("FirstSlots");
    for (const auto& [width, height] : {std::pair(1280, 720), {1280, 1024}}) {
        SCOPED_TRACE(Format("{0}x{1}", width, height));
        Screen::SetResolution(width, height, false);
        RunFor(2.5f);  // till the texts of the last size have gone
        std::vector<Rect> slots;
        for (const Ref<SceneObject>& slot : row->Children()) {
            if (slot->ActiveInHierarchy()) slots.push_back(Widget::Of(slot)->ScreenRect());
        }
        ASSERT_EQ(slots.size(), 5);
        for (const Rect& slot : slots) {
            for (const float up : {0.1f, 0.5f, 0.9f}) {
                texts.CreatePopupText({slot.Center().x, slot.y + up * slot.height}, "+25", colors::kWhite);
            }
        }
        texts.CreatePopupText(slots[2].Center(), "Dodge", colors::kGrey);
        // Beside the row, as low.
        const Vec2 beside{slots.front().x - 0.1f * width, slots.front().y};
        texts.CreatePopupText(beside, "+8", colors::kWhite);
        int shown = 0;
        for (int frame = 0; frame < 60; ++frame) {
            RunFrames(1);
            for (const ShownText& text : ShownTexts()) {
                ++shown;
                for (const Rect& slot : slots) EXPECT_FALSE(slot.Overlaps(text.rect)) << text.label->Text();
                if (text.label->Text() == "+8" && frame < 3) {
                    EXPECT_LT(text.rect.y, slots.front().Max().y);
                }
            }
        }
        EXPECT_GT(shown, 16 * 30);
    }
}

// Puts a text up in its late frame, after the floating texts' clips have posed theirs, as a blow that an animation's
// event deals does.
struct LateSpeaker : Component {
    void OnLateFrame() override {
        if (std::exchange(speak, false))
            PopupTextManager::Instance->CreatePopupText(point, "-4.9", colors::kRed, 0.85f);
    }

    Vec2 point;
    bool speak = false;
};

}  // namespace

REFLECT(LateSpeaker, Component) {}

namespace {

// A text is first seen where its clip puts it, small and over its point: never once full size where its lane lies,
// and then jumping up, however late in a frame it was put up.
TEST_F(FloatingTextHudTest, ATextIsFirstSeenWhereItsClipPutsIt) {
    Begin();
    RunFor(1);
    const Vec2 point = Cameras().GetScreenPoint(hero->Position2D());
    const Ref<LateSpeaker> late = SceneObject::Create("Speaker")->AddComponent<LateSpeaker>();
    late->point = point + Vec2(0, 0.1f * Screen::Height());
    late->speak = true;
    PopupTextManager::Instance->CreatePopupText_WorldPosition(hero->Position2D(), "Riposte", colors::kCyan, 1.5f);
    PopupTextManager::Instance->CreatePopupText(point, "-2.0", colors::kRed, 0.85f);
    int seen = 0;
    for (int frame = 0; frame < 40; ++frame) {
        RunFrames(1);
        for (const ShownText& text : ShownTexts()) {
            ++seen;
            EXPECT_GE(Widget::Of(text.plate)->offset.y, 34) << text.label->Text() << " in frame " << frame;
        }
    }
    EXPECT_GE(seen, 3 * 30);
}

// The message is measured once for what it says and how wide it is: when it says something longer, or the screen's
// new shape wraps its words into two lines, a text that its lines now reach gives way to them at once.
TEST_F(FloatingTextHudTest, ATextGivesWayToTheMessageAsItNowReads) {
    Begin();
    const Ref<Label> message = Part("CentreMessage")->GetComponent<Label>();
    // Where a text shows a few frames after it was put up: the clip has raised it over its point by then.
    float risen = 0;
    const auto shownBeside = [&](const std::string& words) {
        RunFor(2.1f);  // till the text before has gone
        Game().ShowMessage(words);
        RunFor(0.5f);
        const Rect box = Widget::Of(message->Owner())->ScreenRect();
        const Vec2 point = box.Center() + Vec2(0.25f * Screen::Width(), -risen);
        PopupTextManager::Instance->CreatePopupText(point, "-4.6", colors::kRed);
        RunFrames(3);
        const std::vector<ShownText> shown = ShownTexts();
        EXPECT_EQ(shown.size(), 1);
        risen = shown.front().rect.Center().y - point.y;
        return shown.front();
    };
    EXPECT_EQ(shownBeside("Hi").label->color.a, 1);
    EXPECT_EQ(shownBeside("Hi").label->color.a, 1);
    const ShownText crossing = shownBeside("New quest: \"Vermin of the Vaults\" and the King");
    EXPECT_NEAR(crossing.rect.Center().y, Widget::Of(message->Owner())->ScreenRect().Center().y, 10);
    EXPECT_LE(crossing.label->color.a, 0.2f);
    EXPECT_EQ(shownBeside("Hi").label->color.a, 1);

    // One line on a wide screen, two on a squarer one.
    RunFor(2.1f);
    Game().ShowMessage("New quest: \"Vermin of the Vaults\" and the King");
    RunFor(0.5f);
    Screen::SetResolution(1280, 1024, false);
    RunFrames(1);
    Widget& box = *Widget::Of(message->Owner());
    const float width = box.LaidOutSize().x;
    ASSERT_GT(message->WantedHeight(width), message->WantedHeight(Widget::kNoLimit)) << "the words fit on one line";
    const Rect rect = box.ScreenRect();
    const Rect lines =
        Rect::FromCenter(rect.Center(), Vec2(std::min(message->WantedWidth(), width), message->WantedHeight(width)) *
                                            (rect.height / box.LaidOutSize().y));
    for (int i = 0; i < 9; ++i) {
        const Vec2 point = rect.Center() + Vec2(0.45f * lines.width - 60.f * i, 25.f * (i - 4));
        PopupTextManager::Instance->CreatePopupText(point, "-4.6", colors::kRed);
    }
    int faint = 0;
    int whole = 0;
    for (int frame = 0; frame < 20; ++frame) {
        RunFrames(1);
        for (const ShownText& text : ShownTexts()) {
            const bool crosses = lines.Overlaps(text.rect);
            (crosses ? faint : whole)++;
            EXPECT_EQ(text.label->color.a <= 0.2f, crosses)
                << text.rect.Center().y - rect.Center().y << " in frame " << frame;
        }
    }
    EXPECT_GT(faint, 0);
    EXPECT_GT(whole, 0);
}

// Each hero watches his poison and stone gauges fill under him through a fight. The numbers and words that rise
// across one are drawn faint there, so that the gauge reads whole; those beside the gauges keep their strength.
TEST_F(FloatingTextHudTest, TextsGiveWayToTheHeroesOwnGauges) {
    BeginTogether();
    PopupTextManager& texts = *PopupTextManager::Instance;
    for (const auto& [width, height] : {std::pair(1280, 720), {1280, 1024}}) {
        SCOPED_TRACE(Format("{0}x{1}", width, height));
        Screen::SetResolution(width, height, false);
        for (const Ref<Character>& each : {hero, partner}) each->pois = each->pert = 3;
        RunFrames(3);
        std::vector<Rect> gauges;
        for (int player = 0; player < 2; ++player) {
            for (const StatsBar* bar : {&Hud().PanelOf(player)->PoisonBar, &Hud().PanelOf(player)->PertificationBar}) {
                const Ref<SceneObject> gauge = bar->img_bar_Bg->Owner();
                ASSERT_TRUE(gauge->ActiveInHierarchy());
                // The bar with its sign, which stands out at its left end.
                const Rect rect = Widget::Of(gauge)->ScreenRect();
                const Rect sign = Widget::Of(gauge->Find("Icon"))->ScreenRect();
                gauges.push_back(Rect::FromCorners({std::min(rect.x, sign.x), std::min(rect.y, sign.y)},
                                                   {rect.Max().x, std::max(rect.Max().y, sign.Max().y)}));
                texts.CreatePopupText(rect.Center() - Vec2(0, 0.06f * height), "-4.6", colors::kRed, 0.85f);
                texts.CreatePopupText(rect.Center(), "+13XP", colors::kYellow);
                texts.CreatePopupText(rect.Center() + Vec2(0.3f * width, 0), "-2.1", colors::kRed, 0.85f);
            }
        }
        int faint = 0;
        int whole = 0;
        for (int frame = 0; frame < 60; ++frame) {
            RunFrames(1);
            for (const ShownText& text : ShownTexts()) {
                const bool crosses = std::ranges::any_of(gauges, [&](Rect g) { return g.Overlaps(text.rect); });
                const float strength = text.label->color.a;
                if (crosses) {
                    ++faint;
                    EXPECT_LE(strength, 0.2f) << text.label->Text() << " in frame " << frame;
                } else {
                    ++whole;
                    EXPECT_EQ(strength, 1) << text.label->Text() << " in frame " << frame;
                }
            }
        }
        EXPECT_GT(faint, 0) << "nothing crossed the gauges";
        EXPECT_GT(whole, 0) << "every text crossed the gauges";
        RunFor(3);
    }
}

// The hero's gain is said over his head. Where the numbers of a fight round him have taken the room above, it does
// not stack down onto him, where its plate would hide him, but stays above him.
TEST_F(FloatingTextHudTest, AHerosGainStaysAboveHimWhenTheRoomAboveIsTaken) {
    Begin();
    CrowdAboveTheHeroInSmallWindows([&](Vec2) {
        const float head = Cameras().GetScreenPoint(hero->Position2D() + Vec2(0, 0.3f)).y;
        hero->AddXP(11, false, {}, true);
        Follow("+11XP", [&](const Rect& plate) { EXPECT_GE(plate.y, head); });
    });
}

// The coins that a hero takes one after another in a fight say their gold at him: where the blows' numbers have taken
// the room above, the coins' numbers stand beside or over the others, not down on his body.
TEST_F(FloatingTextHudTest, TheCoinsAHeroTakesInAFightSayTheirGoldBesideHim) {
    Begin();
    CrowdAboveTheHeroInSmallWindows([&](Vec2 point) {
        const Rect body = Rect::FromCorners(Cameras().GetScreenPoint(hero->Position2D() - Vec2(0.3f, 0.3f)),
                                            Cameras().GetScreenPoint(hero->Position2D() + Vec2(0.3f, 0.3f)));
        const std::vector<std::string> coins = {"+2", "+3", "+4"};
        for (const std::string& coin : coins) {
            PopupTextManager::Instance->CreatePopupText(point, coin, colors::kWhite);
            RunFrames(2);
        }
        RunFor(0.1f);  // popped and settled
        int seen = 0;
        for (int frame = 0; frame < 60; ++frame) {
            RunFrames(1);
            for (const ShownText& text : ShownTexts()) {
                if (std::ranges::find(coins, text.label->Text()) == coins.end()) continue;
                ++seen;
                EXPECT_FALSE(text.rect.Overlaps(body)) << text.label->Text() << " in frame " << frame;
            }
        }
        EXPECT_GT(seen, 3 * 30);
    });
}

// One poisoning puts up two words, the effect's name and the call-out of the full gauge. Where the numbers of a fight
// have taken the room over the hero, they stand together on one side of him, so that they read as one.
TEST_F(FloatingTextHudTest, APoisoningsTwoWordsStandTogether) {
    Begin();
    CrowdAboveTheHeroInSmallWindows([&](Vec2 point) {
        const Shared<Debuff> venom = Content::Load<Debuff>("debuff_Poison")->Copy();
        for (int drop = 0; drop < 1000 && !hero->HasDebuffDamage(); ++drop) hero->AddPoison(venom);
        RunFor(0.3f);
        std::vector<Rect> words;
        for (const ShownText& text : ShownTexts()) {
            if (text.plate->GetComponent<Image>()->Enabled()) words.push_back(text.rect);
        }
        ASSERT_EQ(words.size(), 2);
        const float first = words[0].Center().x - point.x;
        const float second = words[1].Center().x - point.x;
        EXPECT_GE(first * second, 0) << "one at " << first << ", the other at " << second << " across from the hero";
        RunFor(venom->time);  // till the poison has run its course
    });
}

// On a split screen a word set aside keeps to the half in which it was put up, though that is near the line between.
TEST_F(FloatingTextHudTest, OnASplitScreenAWordSetAsideKeepsToItsHalf) {
    BeginTogether();
    partner->Owner()->SetPosition2D(kCentre + Vec2(9, 0));
    ASSERT_TRUE(RunUntil([] { return Cameras().IsSplit(); }, 4));
    Screen::SetResolution(1280, 720, false);
    RunFor(2.5f);
    const Vec2 point{0.45f * 1280, 360};
    CrowdAbove(point);
    PopupTextManager::Instance->CreatePopupText(point, "+3 HP", colors::kGreen);
    Follow("+3 HP", [&](const Rect& plate) {
        EXPECT_LE(plate.Max().x, 640);
        EXPECT_GE(plate.y, point.y);
    });
}

// Where the numbers of a wide fight take the room beside too, farther out than a word may stand and still be read as
// said of what is there, it is not set aside far off but stays over its point.
TEST_F(FloatingTextHudTest, AWordIsNeverSetAsideFarFromWhatItSpeaksOf) {
    Begin();
    Screen::SetResolution(1280, 720, false);
    RunFor(2.5f);
    const Vec2 point{640, 300};
    for (int blow = 0; blow < 8; ++blow) {
        for (int column = -4; column <= 4; ++column)
            PopupTextManager::Instance->CreatePopupText(point + Vec2(30.f * column, 0), "-8.4", colors::kRed, 0.85f);
        RunFrames(2);
    }
    PopupTextManager::Instance->CreatePopupText(point, "+3 HP", colors::kGreen);
    Follow("+3 HP", [&](const Rect& plate) { EXPECT_LE(std::abs(plate.Center().x - point.x), 1.5f * plate.width); });
}

// A red number put up over a pool of blood reads by the dark ring round its letters: at the smallest window, nothing
// within three pixels of a red one is as light as the floor there, but another red one. Its digits have no holes, in
// which the floor would show however wide the ring.
TEST_F(FloatingTextHudTest, ARedNumberOverBloodIsRingedInDark) {
    Begin();
    Screen::SetResolution(1280, 720, false);
    const Vec2 pool = kCentre + Vec2(2.5f, 0);
    for (const Vec2 spot : {Vec2(0, 0), Vec2(0.5f, 0.2f), Vec2(-0.5f, -0.1f), Vec2(0.2f, -0.4f), Vec2(-0.2f, 0.4f)}) {
        Spawn("blood_stain", pool + spot)->SetLocalScale({2, 2, 1});
    }
    RunFor(1);
    PopupTextManager& texts = *PopupTextManager::Instance;
    texts.CreatePopupText(Cameras().GetScreenPoint(pool), "-7.1", colors::kRed, 0.85f);
    RunFor(0.4f);  // popped and settled, and still at full strength
    const std::vector<ShownText> shown = ShownTexts();
    ASSERT_EQ(shown.size(), 1);
    const Rect area = shown.front().rect.Expanded(8);
    const Ref<SceneObject> holder = texts.popupPool.front()->Parent();
    const Bitmap with = Screen::Capture();
    holder->SetActive(false);
    const Bitmap floor = Screen::Capture();
    holder->SetActive(true);

    const auto luma = [](Pixel p) { return 0.2126f * p.r + 0.7152f * p.g + 0.0722f * p.b; };
    const auto red = [](Pixel p) { return p.r >= 160 && p.g <= 70 && p.b <= 70; };
    constexpr int kRing = 3;
    constexpr float kDark = 40;
    int letters = 0;
    int ringed = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.Max().y); ++y) {
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.Max().x); ++x) {
            if (with.At(x, y) == floor.At(x, y) || !red(with.At(x, y))) continue;
            ++letters;
            bool clear = true;
            for (int dy = -kRing; dy <= kRing && clear; ++dy) {
                for (int dx = -kRing; dx <= kRing && clear; ++dx) {
                    if (dx * dx + dy * dy > kRing * kRing) continue;
                    const Pixel near = with.At(x + dx, y + dy);
                    clear = red(near) || luma(near) <= std::max(kDark, 0.6f * luma(floor.At(x + dx, y + dy)));
                }
            }
            ringed += clear;
        }
    }
    ASSERT_GT(letters, 100) << "no number was drawn";
    EXPECT_GE(ringed, 0.98f * letters) << ringed << " of " << letters;
}

// A red number over the bright green of a slime, the Gorged King's, reads by its dark ring while it is whole; half
// faded, its ring lets the green through and it no longer reads. So it is whole, then gone at once: it is seen but
// faint in no more than a tenth of a second of frames.
TEST_F(FloatingTextHudTest, ANumberOverASlimeIsWholeTillItGoes) {
    Begin();
    Screen::SetResolution(1280, 720, false);
    const Vec2 slime = kCentre + Vec2(2.5f, 0);
    for (const Vec2 spot : {Vec2(0, 0), Vec2(0.5f, 0.2f), Vec2(-0.5f, -0.1f), Vec2(0.2f, -0.4f), Vec2(-0.2f, 0.4f)}) {
        const Ref<SceneObject> stain = Spawn("blood_stain", slime + spot);
        stain->SetLocalScale({2, 2, 1});
        stain->GetComponent<SpriteRenderer>()->color = Color::FromBytes(148, 190, 82);
    }
    RunFor(1);
    const Bitmap floor = Screen::Capture();
    PopupTextManager::Instance->CreatePopupText(Cameras().GetScreenPoint(slime), "-7.1", colors::kRed, 0.85f);
    const auto red = [](Pixel p) { return p.r >= 160 && p.g <= 70 && p.b <= 70; };
    const auto apart = [](Pixel a, Pixel b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); };
    const Ref<SceneObject> popup = PopupTextManager::Instance->popupPool.front();
    const Ref<SceneObject> text = popup->GetComponentInChildren<Label>()->Owner();
    constexpr int kSettled = 15;
    int whole = 0;
    int faint = 0;
    int frames = 0;
    for (; popup->ActiveSelf() && frames < 150; ++frames) {
        RunFrames(1);
        const Bitmap with = Screen::Capture();
        const Rect area = Widget::Of(text)->ScreenRect().Expanded(4);
        int letters = 0;
        int changed = 0;
        for (int y = std::max(0, static_cast<int>(area.y)); y < std::min(720, static_cast<int>(area.Max().y)); ++y) {
            for (int x = std::max(0, static_cast<int>(area.x)); x < std::min(1280, static_cast<int>(area.Max().x));
                 ++x) {
                if (apart(with.At(x, y), floor.At(x, y)) <= 60) continue;
                ++changed;
                letters += red(with.At(x, y));
            }
        }
        // Its size once popped and settled.
        if (frames < kSettled) continue;
        if (frames == kSettled) whole = letters;
        if (changed > 20 && letters < 0.7f * whole) ++faint;
    }
    ASSERT_GT(whole, 100) << "no number was drawn";
    EXPECT_LE(faint, 6) << "faint in " << faint << " of " << frames << " frames";
}

// The reminders show or hide with the input and its settings after the display was laid out; the rows of slots make
// room for them when they come back.
TEST_F(HudTest, RowsOfSlotsMakeRoomForSkillRemindersThatShowLater) {
    BeginTogetherWithFivePockets();
    RunFrames(2);
    const Ref<SceneObject> shown = Part("KeyboardHud")->ActiveSelf() ? Part("KeyboardHud") : Part("GamepadHud");
    ASSERT_TRUE(shown->ActiveInHierarchy());
    shown->SetActive(false);
    Screen::SetResolution(1280, 1024, false);
    RunFrames(2);
    shown->SetActive(true);
    RunFrames(2);
    const Rect first = Widget::Of(Part("FirstSlots"))->ScreenRect();
    for (const std::string_view orb : {"Fast", "Strong", "Special"}) {
        EXPECT_FALSE(Widget::Of(shown->Find(orb))->ScreenRect().Overlaps(first)) << orb;
    }
    Screen::SetResolution(1920, 1080, false);
    RunFrames(2);
}

// Once the last coin of a sum is counted into the purse the sum goes at once: it never lingers, fading, as a "0".
TEST_F(HudTest, ACountedSumLeavesWithoutANought) {
    Begin();
    const Ref<SceneObject> pending = Part("Gold")->Find("Pending");
    const Ref<Label> label = pending->GetComponent<Label>();
    const Ref<FadeGroup> fade = pending->GetComponent<FadeGroup>();
    Game().AddMoney(30, false, false);
    bool shown = false;
    for (int frame = 0; frame < 150; ++frame) {
        RunFrames(1);
        shown = shown || (label->Text() == "+30" && fade->alpha > 0.9f);
        if (label->Text() == "0") {
            EXPECT_LT(fade->alpha, 0.01f) << "frame " << frame;
        }
    }
    EXPECT_TRUE(shown);
    EXPECT_EQ(label->Text(), "0");
}

// The bars at their longest reach far into a squarer window's display, where the monster count and the target panel
// would sit on them; those go below the bars there, and come back up when the window widens again.
TEST_F(HudTest, TheMiddleOfTheTopKeepsClearOfTheLongestBarsInAnyWindow) {
    Prefs::SetInt("autoTarget", 1);
    Begin();
    hero->SetHP_max(2000);
    hero->HP = hero->HP_max();
    SpawnDummy(kCentre + Vec2(0.8f, 0))->AddToGM_RPC();
    RunFor(1);
    const Ref<SceneObject> target = Part("FirstTarget");
    for (const auto& [width, height, below] : {std::tuple(1920, 1080, false),
                                               {1280, 800, true},
                                               {1024, 768, true},
                                               {1280, 1024, true},
                                               {1920, 1080, false}}) {
        Screen::SetResolution(width, height, false);
        RunFrames(2);
        ASSERT_TRUE(target->ActiveInHierarchy());
        ASSERT_TRUE(Part("MonstersLeft")->ActiveInHierarchy());
        const Rect bars = Widget::Of(Hud().PanelOf(0)->HpBar.img_bar_Bg->Owner())->ScreenRect();
        for (const Ref<SceneObject>& middle : {Part("MonstersLeft"), Part("Skull"), target, target->Find("Name")}) {
            EXPECT_FALSE(Widget::Of(middle)->ScreenRect().Overlaps(bars))
                << middle->Name() << " at " << width << "x" << height;
        }
        EXPECT_EQ(Hud().targetsRow->offset.y < 0, below) << width << "x" << height;
    }
}

TEST_F(HudTest, ACompanionHasOneRowAndGetsItBackWhenCharmedAgain) {
    Begin();
    const Ref<Mob> charmed = SpawnDummy({4, 4});
    PetUI_container& panel = *Game().PetUI;
    for (int time = 0; time < 2; ++time) {
        panel.AddCompanion(charmed, {});
        panel.AddCompanion(charmed, {});
        EXPECT_EQ(Count(panel.pets), 1);
        panel.OnDie(charmed);
        EXPECT_TRUE(panel.pets.empty());
    }
}

TEST_F(HudTest, TheKeysStepThroughTheTabsThatExist) {
    Prefs::SetInt("bld_map", 1);
    Prefs::SetInt("maxRaids", 5);
    Begin();
    UI_RightTopBar& bar = *Hud().RightTopBar;
    bar.HasPets(true);
    for (const auto& [key, tab] : {std::pair(Key::x, Tab::minimap),
                                   {Key::x, Tab::pets},
                                   {Key::x, Tab::disabled},
                                   {Key::z, Tab::pets},
                                   // Back from the pets the hidden quests are passed forwards, onto the open tab.
                                   {Key::z, Tab::disabled},
                                   {Key::x, Tab::minimap},
                                   {Key::z, Tab::disabled},
                                   {Key::x, Tab::minimap},
                                   {Key::x, Tab::pets}}) {
        Tap(key);
        EXPECT_EQ(bar.cur_state, tab);
    }
    bar.HasPets(false);
    EXPECT_EQ(bar.cur_state, Tab::disabled);
    bar.HasPets(true);
    EXPECT_EQ(bar.cur_state, Tab::pets);
}

// The three buttons and their keyboard and pad copies take the class's colour at the strength button's opacity.
TEST_F(HudTest, TheAttackButtonsWearTheClassColourAtOneOpacity) {
    Begin(InputTypes::PC, "CharacterWizard");
    const auto background = [](const Ref<Image>& icon) -> Color& {
        return icon->Owner()->Parent()->GetComponent<Image>()->color;
    };
    background(Hud().StrengthAttack).a = 0.3f;
    Hud().UpdateSkillsIcons();
    for (const Ref<Image>& icon : {Hud().SpeedAttack, Hud().SpecialAttack, Hud().SpeedAttackMin_PC,
                                   Hud().StrengthAttackMin_PC, Hud().SpecialAttackMin_Gamepad}) {
        EXPECT_EQ(background(icon), (Color{0.15f, 0.15f, 0.5f, 0.3f})) << icon->Owner()->Path();
    }
}

TEST_F(HudTest, GlyphsFollowThePadAndItsStyle) {
    Prefs::SetInt("gamepadStyle_forced", 1);
    Begin();
    const Ref<Image> glyph = Spawn<Image>("pad_glyph");
    EXPECT_FALSE(glyph->Enabled());
    pad = VirtualInput::PlugPad();
    Tap(pad, PadControl::dpadLeft);
    EXPECT_TRUE(glyph->Enabled());
    EXPECT_EQ(glyph->sprite->AssetName(), "pad_cross");
    VirtualInput::UnplugPad(pad);
    RunFrames(2);
    EXPECT_FALSE(glyph->Enabled());
}

TEST_F(HudTest, KeysWithWordsOfTheirOwnSpeakThePlayersLanguage) {
    Localization::SetLanguageCode("ru");
    EXPECT_EQ(KeyCaption::Of(MouseButton::left), "ЛКМ");
    EXPECT_EQ(KeyCaption::Of(Key::leftShift), "Левый Shift");
    EXPECT_EQ(KeyCaption::Of(Key::e), "E") << "a letter is what is printed on it";
    Localization::SetLanguageCode("uk");
    EXPECT_EQ(KeyCaption::Of(Key::space), "Пробіл");
    EXPECT_EQ(KeyCaption::Of(PadControl::leftStickUp), "LS вгору");
    EXPECT_EQ(KeyCaption::Of(PadControl::dpadLeft), "Хрестовина ліворуч");
    EXPECT_EQ(KeyCaption::Of(PadControl::x), "X");
    Localization::SetLanguageCode("en");
    EXPECT_EQ(KeyCaption::Of(MouseButton::right), "RMB");
}

}  // namespace
}  // namespace gloam
