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
    RunFor(1.5f);
    EXPECT_LT(Distance(first->Position2D(), CameraController::Instance->GetScreenPoint({2, 1})), 1);
    EXPECT_EQ(first->GetComponentInChildren<Label>()->fontSize, 30);

    for (int i = 0; i < PopupTextManager::kPoolSize; ++i) texts.CreatePopupText({}, ToText(i), colors::kWhite);
    RunFor(1.5f);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(first->GetComponentInChildren<Label>()->Text(), "84");
    RunFor(0.6f);
    EXPECT_FALSE(first->ActiveSelf());
}

}  // namespace
}  // namespace gloam
