#include "game/player/camera_controller.h"
#include "game/ui/dvui_controller.h"
#include "game/ui/popup_events_manager.h"
#include "game/ui/popup_text_manager.h"
#include "game/ui/warning_popup.h"
#include "platform/widgets/widgets.h"
#include "support/location_test.h"

namespace gloam {
namespace {

using PanelsTest = LocationTest;

TEST_F(PanelsTest, AnEventPopupHoldsTimeUntilItIsClosed) {
    Enter();
    const Ref<PopupEventsManager> popup = PopupEventsManager::Instance();
    popup->ShowPopup("Quests/Messages/GreatJob", "no such term", std::vector<Shared<SO_Item>>{});
    RunFor(0.5f);
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_EQ(popup->_headerText->Text(), "WELL DONE!");
    EXPECT_EQ(popup->_messageText->Text(), "no such term");

    popup->_defaultSelected->Press();
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(popup->_popupAnimator->show);
    RunFor(0.5f);
    EXPECT_FALSE(popup->_popupAnimator->Owner()->ActiveSelf());

    Game().ChangeState(ScreenStates::PAUSE);
    popup->_popupAnimator->Hide();
    EXPECT_EQ(Game().screenState, ScreenStates::PAUSE) << "a hidden panel has no say";
}

TEST_F(PanelsTest, AQuestionIsAnsweredOnce) {
    Enter();
    WarningPopup& dialog = *Game().WarningPopup;
    int confirmed = 0, cancelled = 0;
    dialog.ShowWarning(
        "?", "no", "yes", [&] { ++cancelled; }, [&] { ++confirmed; });
    dialog.Btn_Confirm();
    RunFor(0.3f);
    EXPECT_EQ(confirmed, 0);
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
    Time::SetScale(0);
    texts.CreatePopupText_WorldPosition({2, 1}, "48!", colors::kYellow, 1.5f);
    RunFor(1);
    EXPECT_FALSE(first->ActiveSelf());
    Time::SetScale(1);
    RunFor(0.5f);
    const Vec2 source = CameraController::Instance->GetScreenPoint({2, 1});
    EXPECT_NEAR(first->Position2D().x, source.x, 1);
    EXPECT_GT(first->Position2D().y, source.y + 10) << "it rises from above whoever it is about";
    EXPECT_EQ(first->GetComponentInChildren<Label>()->fontSize, 24);

    // Apart, so that none adds to another.
    for (int i = 0; i < PopupTextManager::kPoolSize; ++i) {
        const int column = i % 8;
        const int row = i / 8;
        texts.CreatePopupText({150.f * column, 60.f * row}, ToText(i), colors::kWhite);
    }
    RunFor(1);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(first->GetComponentInChildren<Label>()->Text(), "84");
    RunFor(0.3f);
    EXPECT_FALSE(first->ActiveSelf());
}

TEST_F(PanelsTest, FloatingNumbersOnOneSpotAddUpAndOthersStackAbove) {
    Enter();
    PopupTextManager& texts = *PopupTextManager::Instance;
    const auto label = [&](int index) { return texts.popupPool[index]->GetComponentInChildren<Label>(); };
    const Vec2 spot{400, 300};
    texts.CreatePopupText(spot, "-4.6", colors::kRed);
    RunFor(0.1f);
    texts.CreatePopupText(spot, "-4.6", colors::kRed);
    texts.CreatePopupText(spot + Vec2{10, 5}, "-12", colors::kRed);
    texts.CreatePopupText(spot, "+27XP", colors::kYellow);
    texts.CreatePopupText(spot, "+3XP", colors::kYellow);
    texts.CreatePopupText(spot, "-2.5!", colors::kRed);
    texts.CreatePopupText(spot, "Dodge", colors::kGrey);
    texts.CreatePopupText(spot, "Dodge", colors::kGrey);
    EXPECT_EQ(label(0)->Text(), "-21.2");
    EXPECT_EQ(label(1)->Text(), "+30XP");
    EXPECT_EQ(label(2)->Text(), "-2.5!") << "a critical blow keeps a number of its own";
    EXPECT_EQ(label(3)->Text(), "Dodge");
    EXPECT_EQ(label(4)->Text(), "Dodge") << "words are never added";
    EXPECT_GT(texts.popupPool[1]->Position2D().y, texts.popupPool[0]->Position2D().y + 10);
    EXPECT_GT(texts.popupPool[2]->Position2D().y, texts.popupPool[1]->Position2D().y + 10);

    RunFor(0.6f);
    texts.CreatePopupText(spot, "-4.6", colors::kRed);
    EXPECT_EQ(label(5)->Text(), "-4.6") << "a later blow starts afresh";
    EXPECT_EQ(label(0)->Text(), "-21.2");
}

TEST_F(PanelsTest, AFloatingNumberAddsToNoTextThatTheRingHasReused) {
    Enter();
    PopupTextManager& texts = *PopupTextManager::Instance;
    const Vec2 spot{400, 300};
    texts.CreatePopupText(spot, "-5", colors::kRed);
    for (int i = 1; i <= PopupTextManager::kPoolSize; ++i) {
        texts.CreatePopupText({150.f * (i % 8), 60.f * (i / 8)}, Format("word {0}", i), colors::kWhite);
    }
    texts.CreatePopupText(spot, "-5", colors::kRed);
    const auto text = [&](int index) { return texts.popupPool[index]->GetComponentInChildren<Label>()->Text(); };
    EXPECT_EQ(text(0), Format("word {0}", PopupTextManager::kPoolSize));
    EXPECT_EQ(text(1), "-5");
}

}  // namespace
}  // namespace gloam
