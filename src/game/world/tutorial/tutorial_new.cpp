/*
 * Shows a tutorial's pages one at a time in a box on the left or right, with a separate delayed
 * hint and a pointing hand. ShowMessage stores the pages and puts up the first, and from then on
 * each press goes through RequestMessage, which hurries the typing or, once that is done, turns
 * the page or closes the box. Two flags steer this: showed lets presses in, and isShowed tells a
 * finished page from one still being typed. Closing takes back the camera's offset and tells the
 * Manager that the tutorial is over.
 */
#include "game/world/tutorial/tutorial_new.h"

#include "game/core/game_manager.h"
#include "game/core/texts.h"
#include "game/player/camera_controller.h"
#include "game/player/key_binding.h"
#include "game/player/key_icons.h"
#include "game/ui/interface_sound.h"
#include "game/world/tutorial/script_manager.h"
#include "game/world/typed_text.h"
#include "platform/animation/animator.h"
#include "platform/animation/clip_player.h"
#include "platform/render/screen.h"
#include "platform/widgets/label.h"

namespace gloam {
namespace {

constexpr int kChangeFrames = 10;
constexpr Vec2 kHandScreen{1280, 800};

bool AsksForNextPage() {
    const auto lifted = [](const Touch& touch) { return touch.phase == Touch::Phase::ended; };
    return KeyBinding::Instance->InputData().WasPressed.Btn_A.triggered ||
           KeyBinding::GetPlayer().WentDown("ActionInteract") || Input::WentUp(MouseButton::left) ||
           std::ranges::any_of(Input::Touches(), lifted);
}

}  // namespace

REFLECT(TutorialNew, Component) {
    FIELDS(Manager, tutorialText, tutorialTextLeft, tutMessage_Label, tutMessageAnim, Hand, sfx_showTutor, sfx_press);
}

void TutorialNew::OnCreate() {
    animator = GetComponent<ClipPlayer>();
}

void TutorialNew::OnFrame() {
    // Passing false means that a press by the player cannot move a box that is not closable; only
    // a caller passing true can.
    if (showed && GameManager::Instance->screenState == ScreenStates::GAME && AsksForNextPage()) RequestMessage(false);
}

// A box on the right that cannot be closed waits for the inventory.
std::string TutorialNew::ContinueLine() const {
    const InputTypes input = GameManager::Instance->inputType();
    // So a box that cannot be closed has no line on the left or on a touch screen.
    if (!canClose && (!right || IsTouch(input))) return "";

    std::string line = Localize("Quests/Tutorial/PressToContinue");
    if (input == InputTypes::PC) {
        line = FillSlot(line, "KEY", text::ToUpper(KeyCaption::Of(canClose ? "ActionInteract" : "Inventory")));
    } else if (input == InputTypes::GAMEPAD) {
        line = FillSlot(line, "KEY", canClose ? KeyBinding::GetButtonTitle(KeyIconData::KeyID::Btn_A) : "BACK");
    } else {
        // Touch has no key to name, so the slot goes together with the space before it.
        line = text::Replace(line, " {[KEY]}", "");
    }
    return "\n\n<color=white> " + line + " </color>";
}

// The left box has clips of its own: "tutorial_show" becomes "tutorial_showLeft" there.
void TutorialNew::PlayClip(std::string_view rightClip) {
    animator->Stop();
    animator->Play(Format("{0}{1}", rightClip, right ? "" : "Left"));
}

void TutorialNew::ShowMessage(std::vector<std::string> pages, bool closable, bool onRight, bool useDrawAnimation) {
    // Set before the check for pages, so a call without pages still changes whether the current
    // box can be closed.
    canClose = closable;
    if (pages.empty()) return;
    strs = std::move(pages);
    index = 0;
    right = onRight;
    showed = true;
    PlayClip("tutorial_show");
    CameraController::Instance->dialogueOffset = true;

    // A typing left over from the previous message would go on changing the label and the flags.
    typing_.Stop();
    if (useDrawAnimation) {
        typing_ = Start(DrawText(ContinueLine()));
        return;
    }
    Page()->SetText(strs.front() + ContinueLine());
    // A typing that was stopped halfway leaves the label showing only some of its letters.
    Page()->visibleCharacters = Label::kAllCharacters;
    isShowed = true;
}

// The line beneath the page appears with its last letter.
Routine TutorialNew::DrawText(std::string line) {
    PlayInterfaceSound(sfx_showTutor);
    isShowed = forcedDrawText_ = false;
    Page()->SetText(strs[index]);
    // Counted before the line is added, so that typing ends with the page's own last letter and
    // TypeOut then reveals the rest at once.
    const int letters = Page()->CharacterCount();
    Page()->SetText(strs[index] + line);
    co_await TypeOut(Page(), letters, [this](int) { return !forcedDrawText_; });
    isShowed = true;
}

void TutorialNew::RequestMessage(bool closeAnyway) {
    if (!showed || !(canClose || closeAnyway)) return;
    if (!isShowed) {
        // The first press during typing raises the flag that DrawText's callback reads after each
        // letter. Further presses do nothing, not even a sound.
        if (!std::exchange(forcedDrawText_, true)) PlayInterfaceSound(sfx_press);
        return;
    }
    PlayInterfaceSound(sfx_press);
    // Presses are shut out while the page changes, until ChangePage sets this again.
    showed = false;
    // With three pages the index goes 0, 1, 2, and the press that makes it 3 closes the box.
    if (++index < Count(strs)) {
        typing_ = Start(ChangePage());
        return;
    }
    PlayClip("tutorial_hide");
    CameraController::Instance->dialogueOffset = false;
    Manager->EndOfTutorial();
}

Routine TutorialNew::ChangePage() {
    PlayClip("tutorial_change");
    for (int frame = 0; frame < kChangeFrames; ++frame) co_await NextFrame();
    showed = true;
    // A box that cannot be closed has its line on the first page only.
    const std::string line = canClose ? ContinueLine() : "";
    co_await DrawText(line);
}

void TutorialNew::ShowTutorialMessage(const std::string& s, float delay) {
    // A newer hint replaces one that is still waiting for its delay.
    hint_.Stop();
    hint_ = After(delay, [this, s] {
        tutMessage_Label->SetText(s);
        tutMessageAnim->SetBool("pingPong", true);
    });
}

// A hint that is still on its way must not turn up after its lesson.
void TutorialNew::HideTutorialMessage() {
    hint_.Stop();
    tutMessageAnim->SetBool("pingPong", false);
}

void TutorialNew::SetHandPosition(Vec2 position, float angle) {
    const Vec2 screen = Screen::Size().ToVec2();
    // On a screen 1920 wide, an x of 640 becomes 640 / 1280 * 1920 = 960.
    Widget::Of(Hand)->offset = {position.x / kHandScreen.x * screen.x, position.y / kHandScreen.y * screen.y};
    Hand->Rotate(angle);
}

}  // namespace gloam
