/*
 * Drives the event popup, the warning question and the floating combat texts in a live location
 * and checks what the player would see. The tests enter the location, call the panel or press its
 * buttons, and then let time pass with RunFor, since showing, hiding and rising take time.
 * Floating texts share one ring of pooled objects: poolIndex points at the entry that the next
 * text takes, so the tests address texts by the order in which they were created. The time scale
 * ties the two together, for a text created while time stands still has to wait.
 */
#include "game/player/camera_controller.h"
#include "game/ui/dvui_controller.h"
#include "game/ui/popup_events_manager.h"
#include "game/ui/popup_text_manager.h"
#include "game/ui/warning_popup.h"
#include "platform/common/contrast.h"
#include "platform/common/text.h"
#include "platform/render/screen.h"
#include "platform/widgets/image.h"
#include "platform/widgets/widgets.h"
#include "support/location_test.h"

namespace gloam {
namespace {

using PanelsTest = LocationTest;

TEST_F(PanelsTest, AnEventPopupHoldsTimeUntilItIsClosed) {
    Enter();
    const Ref<PopupEventsManager> popup = PopupEventsManager::Instance();
    // The header is a term with a translation, the message is not: the first comes out translated,
    // the second just as it was passed.
    popup->ShowPopup("Quests/Messages/GreatJob", "no such term", std::vector<Shared<SO_Item>>{});
    RunFor(0.5f);
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_EQ(popup->_headerText->Text(), "WELL DONE!");
    EXPECT_EQ(popup->_messageText->Text(), "no such term");

    popup->_defaultSelected->Press();
    // Time returns with the press itself, while the panel is still on its way out; its object goes
    // inactive only within the next half second.
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(popup->_popupAnimator->show);
    RunFor(0.5f);
    EXPECT_FALSE(popup->_popupAnimator->Owner()->ActiveSelf());

    // The state is changed after the popup has closed, so a second Hide that still acted on the
    // game would show up here as a lost PAUSE.
    Game().ChangeState(ScreenStates::PAUSE);
    popup->_popupAnimator->Hide();
    EXPECT_EQ(Game().screenState, ScreenStates::PAUSE) << "a hidden panel has no say";
}

TEST_F(PanelsTest, AQuestionIsAnsweredOnce) {
    Enter();
    WarningPopup& dialog = *Game().WarningPopup;
    int confirmed = 0, cancelled = 0;
    // The callback for cancelling comes before the one for confirming.
    dialog.ShowWarning(
        "?", "no", "yes", [&] { ++cancelled; }, [&] { ++confirmed; });
    // A press in the same frame as the question is dropped, not kept for later: the count is still
    // 0 after 0.3 s.
    dialog.Btn_Confirm();
    RunFor(0.3f);
    EXPECT_EQ(confirmed, 0);
    // Now the first press counts. The second one and the cancel arrive before the dialog has gone,
    // and neither may run a callback.
    dialog.Btn_Confirm();
    dialog.Btn_Confirm();
    dialog.Btn_Cancel();
    RunFor(0.5f);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_FALSE(dialog.Owner()->ActiveSelf());
}

TEST_F(PanelsTest, FloatingTextsWaitOutAPauseAndGoRoundTheirRing) {
    Enter();
    PopupTextManager& texts = *PopupTextManager::Instance;
    const Ref<SceneObject> first = texts.popupPool[0];
    const Ref<SceneObject> second = texts.popupPool[1];
    // With time stopped the text is accepted but held back: a whole second of frames leaves its
    // entry inactive, and it comes up once the scale is 1 again.
    Time::SetScale(0);
    texts.CreatePopupText_WorldPosition({2, 1}, "48!", colors::kYellow, 1.5f);
    RunFor(1);
    EXPECT_FALSE(first->ActiveSelf());
    Time::SetScale(1);
    RunFor(0.5f);
    const Vec2 source = CameraController::Instance->GetScreenPoint({2, 1});
    // The world position has to arrive as its screen point; the tolerance leaves room for the
    // random jitter.
    EXPECT_NEAR(first->Position2D().x, source.x, 0.66f);
    EXPECT_NEAR(first->Position2D().y, source.y, 0.66f);
    // The size passed was 1.5, so 30 means a font of 20 for a text of size 1.
    EXPECT_EQ(first->GetComponentInChildren<Label>()->fontSize, 30);

    // Shown 0.3 s after the first: its reuse of the first entry leaves the first one's end where it was.
    for (int i = 0; i < PopupTextManager::kPoolSize; ++i) texts.CreatePopupText({}, ToText(i), colors::kWhite);
    // The first text took entry 0. The next kPoolSize texts take entry 1 to the last and then
    // entry 0 again, so the index is back at 1 and entry 0 shows the last number, 84 in a ring of
    // 85.
    EXPECT_EQ(texts.poolIndex, 1) << "round the ring once";
    // Ages at the checks: the first entry is 0.3 + 1.5 = 1.8 s old and still up, then 2.1 s old
    // and gone, while the second is 1.8 s old. Another 0.3 s brings the second to 2.1 s as well.
    RunFor(1.5f);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(first->GetComponentInChildren<Label>()->Text(), "84");
    RunFor(0.3f);
    EXPECT_FALSE(first->ActiveSelf()) << "ended 2 s after it was first shown";
    EXPECT_TRUE(second->ActiveSelf());
    RunFor(0.3f);
    EXPECT_FALSE(second->ActiveSelf());
}

TEST_F(PanelsTest, FloatingTextsOnOneSpotStandApartOnlyByTheirJitter) {
    Enter();
    PopupTextManager& texts = *PopupTextManager::Instance;
    const Vec2 spot{400, 300};
    for (int i = 0; i < 12; ++i) texts.CreatePopupText(spot, "-4.6", colors::kRed);
    RunFor(0.1f);
    for (int i = 0; i < 12; ++i) {
        const Ref<SceneObject> each = texts.popupPool[i];
        EXPECT_EQ(each->GetComponentInChildren<Label>()->Text(), "-4.6") << "repeats are shown as they come";
        EXPECT_EQ(each->GetComponentInChildren<Label>()->color, colors::kRed) << "in the caller's own colour";
        // This is the position of the pooled object, not the area in which its label is drawn.
        EXPECT_NEAR(each->Position2D().x, spot.x, 0.66f);
        EXPECT_NEAR(each->Position2D().y, spot.y, 0.66f);
    }
    EXPECT_NE(texts.popupPool[0]->Position2D(), texts.popupPool[1]->Position2D());

    // Switched off, neither way of creating a text may use up an entry: the index stays at 12,
    // where the twelve texts above left it.
    texts.showPopup = false;
    texts.CreatePopupText(spot, "-1", colors::kRed);
    texts.CreatePopupText_WorldPosition({2, 1}, "-1", colors::kRed);
    RunFor(0.5f);
    EXPECT_EQ(texts.poolIndex, 12);
    EXPECT_FALSE(texts.popupPool[12]->ActiveSelf());
}

TEST_F(PanelsTest, WordsReadOnTheirPlateAndNoTextLandsOnAnother) {
    Enter();
    PopupTextManager& texts = *PopupTextManager::Instance;
    const Vec2 spot{400, 300};
    texts.CreatePopupText(spot, "-4.6", colors::kRed, 0.85f);
    texts.CreatePopupText(spot, "Dodge", colors::kGrey);
    texts.CreatePopupText(spot, "POISON", colors::kRed, 1.5f);
    texts.CreatePopupText(spot, "-4.6", colors::kRed, 0.85f);
    texts.CreatePopupText(spot + Vec2{0, 20}, "12!", colors::kYellow, 1.2f);
    // Later ones start lower than those that have risen a while, and catch them up as they rise.
    RunFor(0.4f);
    texts.CreatePopupText(spot, "-3.9", colors::kRed, 0.85f);
    texts.CreatePopupText(spot + Vec2{0, 10}, "Slowed", colors::kMagenta);
    texts.CreatePopupText(spot + Vec2{0, 10}, "+3", colors::kBlue);
    // The texts are checked twice, 0.05 s and 0.35 s after the last ones came, because they keep
    // moving and may meet only later.
    for (const float later : {0.05f, 0.3f}) {
        RunFor(later);
        std::vector<Rect> shown;
        for (int i = 0; i < 8; ++i) {
            const Ref<Label> label = texts.popupPool[i]->GetComponentInChildren<Label>();
            const Rect area = Widget::Of(label->Owner())->ScreenRect();
            for (const Rect& other : shown) EXPECT_FALSE(area.Overlaps(other)) << label->Text() << " covers another";
            shown.push_back(area);
            const Ref<Image> plate = label->Owner()->Parent()->GetComponent<Image>();
            // Whatever does not parse as a number once its exclamation mark is gone counts as a
            // word: "12!" becomes 12 and has no plate, "Dodge" fails to parse and needs one.
            const bool word = !ParseFloat(text::Replace(label->Text(), "!", ""));
            EXPECT_EQ(plate->Enabled(), word) << label->Text();
            if (word) {
                EXPECT_GE(ContrastRatio(label->color, plate->color), 4.5f) << label->Text();
            }
            // The outline is checked for numbers too, which have no plate behind them.
            EXPECT_GE(ContrastRatio(label->color, label->outlineColor), 4.5f) << label->Text() << " stands out";
        }
    }
}

// In a long melee, blows land every moment around a few foes: no text that can still be seen lies on another, nor on
// the plate behind another, nor reaches the panels at the top of the screen.
TEST_F(PanelsTest, InAMeleeNoTextThatCanBeSeenLiesOnAnother) {
    Enter();
    PopupTextManager& texts = *PopupTextManager::Instance;
    const Vec2 middle = Screen::Size().ToVec2() / 2;
    const Vec2 foes[] = {middle - Vec2{200, 0},
                         middle - Vec2{0, 60},
                         middle + Vec2{200, 30},
                         {middle.x + 100, Screen::Height() - 200.f}};
    // The clearance is given in canvas units and the rectangles in pixels. On a screen 1080 pixels
    // high with a parent of 540 units, each unit is 2 pixels, and a clearance of 110 units would
    // end 220 pixels below the top.
    const float pixelsPerUnit = Screen::Height() / Widget::Of(texts.popupPool[0]->Parent())->Size().y;
    const float panelsEnd = Screen::Height() - texts.topClearance * pixelsPerUnit;
    ASSERT_GT(texts.topClearance, 100) << "the foe's bar at the top is kept clear";
    // Gives the area that a text takes up, with its plate if it has one, or nothing when the entry
    // is inactive or has all but faded out.
    const auto seen = [&](int entry) -> std::optional<Rect> {
        const Ref<SceneObject> popup = texts.popupPool[entry];
        if (!popup->ActiveSelf() || popup->GetComponent<FadeGroup>()->alpha < 0.05f) return {};
        const Ref<SceneObject> text = popup->GetComponentInChildren<Label>()->Owner();
        const Ref<SceneObject> plate = text->Parent();
        return Widget::Of(plate->GetComponent<Image>()->Enabled() ? plate : text)->ScreenRect();
    };
    RandomSource random(3);
    for (int blow = 0; blow < 160; ++blow) {
        // Range leaves out its upper bound, as the index into the four foes requires. So one blow
        // in four on average is a word, the damage runs from 1 to 8, and the wait after a blow is
        // 0.05, 0.10 or 0.15 s.
        const bool word = random.Range(0, 4) == 0;
        const std::string text = word ? "POISON" : Format("-{0}", random.Range(1, 9));
        texts.CreatePopupText(foes[random.Range(0, 4)], text, colors::kRed, 0.85f);
        RunFor(0.05f * random.Range(1, 4));
        for (int i = 0; i < PopupTextManager::kPoolSize; ++i) {
            if (!seen(i)) continue;
            ASSERT_LE(seen(i)->Max().y, panelsEnd) << "blow " << blow << ", entry " << i;
            // Starting after i compares each pair once and never a text with itself.
            for (int j = i + 1; j < PopupTextManager::kPoolSize; ++j) {
                if (!seen(j)) continue;
                ASSERT_FALSE(seen(i)->Overlaps(*seen(j))) << "blow " << blow << ", entries " << i << ", " << j;
            }
        }
    }
}

}  // namespace
}  // namespace gloam
