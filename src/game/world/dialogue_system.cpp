/*
 * Runs a conversation as a chain of nodes. StartDialogue picks the speaker and passes its current
 * node to NextDialogueNode, which clears the old line and schedules UpdateDialogueData; that
 * starts two routines, one typing the line and one that waits for it and then builds the answer
 * buttons. Pressing an answer leads back to NextDialogueNode until a node has no answers and the
 * window closes. The animator's "showAnswers" flag links the two routines, and ClearLine is the
 * common reset that has to come before any new line.
 */
#include "game/world/dialogue_system.h"

#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/core/prefabs_container_manager.h"
#include "game/core/texts.h"
#include "game/player/camera_controller.h"
#include "game/player/key_binding.h"
#include "game/ui/interface_sound.h"
#include "game/world/dialogue_node.h"
#include "game/world/npc.h"
#include "game/world/serialized_variable.h"
#include "game/world/typed_text.h"
#include "platform/animation/animator.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

using Triggers = InputDataTriggers;

constexpr float kEarshot = 2;
// Compared with a squared distance, so the talk ends beyond about 2.24 units, slightly farther
// than kEarshot.
constexpr float kSqrPartingDistance = 5;
constexpr float kDeafSeconds = 0.1f;
constexpr float kChangeSeconds = 0.15f;
constexpr int kLettersPerSound = 11;

constexpr float kSlideDistance = 1000;
// In widths of the slide per second, so one button takes about a third of a second.
constexpr float kSlideRate = 3;
constexpr float kFirstAnswerLead = 0.3f;
constexpr float kAnswerGap = 0.2f;
constexpr Color kPassedOver{0.5f, 0.5f, 0.5f, 1};
constexpr std::array kAnswerKeys{&Triggers::Btn_Key1, &Triggers::Btn_Key2, &Triggers::Btn_Key3, &Triggers::Btn_Key4,
                                 &Triggers::Btn_Key5};

Ref<NPC> NearestSpeaker(const Character& hero) {
    const auto near = ComponentsAround<NPC>(hero.Position2D(), kEarshot, Registry().layer_creaturesAndCharacters);
    const auto distance = [&](Ref<NPC> npc) { return SqrDistance(npc->Position(), hero.Position()); };
    return near.empty() ? nullptr : std::ranges::min(near, {}, distance);
}

void PlayAny(const AudioClipSet& sounds) {
    if (SFXController::Instance) SFXController::Instance->PlaySFX(sounds);
}

// At 0 the button is off the screen, and at 1 in its place.
void Slide(const DialogueButton& button, float progress) {
    Widget::Of(button.Owner())->offset.x = kSlideDistance * (1 - progress);
}

}  // namespace

REFLECT(DialogueButton, Component) {
    FIELDS(answerText, mark);
    METHODS(OnPressAnswer);
}

REFLECT(DialogueSystem, Component) {
    FIELDS(NPC_Name, NPC_Text, NPC_Portrait, AnswersContainer, AnswerButtonPrefab, ResetAllConditions,
           ConditionsToReset, clickSound, sfx_showDialog, sfx_hideDialog, sfx_drawText, sfx_showAnswers);
    METHODS(UpdateDialogueData);
}

void DialogueButton::SetNode(Shared<DialogueAnswerNode> node, int index) {
    AnswerNode = node;
    answerText->SetText((index == kUnnumbered ? "" : Format("{0}. ", index)) + node->GetAnswer());
}

void DialogueButton::Highlight(bool chosen) {
    GetComponent<Image>()->color = chosen ? colors::kWhite : kPassedOver;
    mark->SetActive(chosen);
}

void DialogueButton::OnPressAnswer() {
    // NextDialogueNode destroys the buttons, this one among them, so the answer is held by a local
    // copy until the method ends.
    const Shared<DialogueAnswerNode> answer = AnswerNode;
    if (!answer) return;
    // The variable is set before the next node is opened, and so before IsOffered is asked about
    // that node's answers.
    if (answer->setVariable) answer->setVariable->Activate();
    // An answer may name no object, and a name that is not found in the scene is passed over while
    // the talk goes on.
    const Ref<SceneObject> script = answer->targetObjectName.empty() ? nullptr : Scene::Find(answer->targetObjectName);
    if (script) script->CallMethod(answer->targetObjectEvent);
    if (SFXController::Instance) PlayInterfaceSound(SFXController::Instance->DefMenuSound);
    DialogueSystem::Instance->NextDialogueNode(answer->nextNode);
}

std::string DialogueSystem::charName() {
    return GameManager::charClass(FileBasedPrefs::GetInt("curChar"));
}

void DialogueSystem::OnCreate() {
    anim = GetComponent<Animator>();
    if (ResetAllConditions) std::ranges::for_each(ConditionsToReset, FileBasedPrefs::DeleteKey);
    Instance = this;
}

void DialogueSystem::StartDialogue(Ref<NPC> speaker, Ref<Character> character) {
    if (!character) return;
    ClearLine();
    player = character->Owner();
    target = speaker ? speaker : NearestSpeaker(*character);
    if (!target || !target->Dialogue) return;

    if (HasIndex(target->NodesList, target->dialogueIndex)) {
        NextDialogueNode(target->NodesList[target->dialogueIndex]);
        // NextDialogueNode leaves currentNode empty when the node has no answers; the window then
        // never opens.
        if (!currentNode) return;
        ShowSpeaker();
    }
    // OnFrame skips the keys for the next 0.1 seconds, so a press that opened the talk is not also
    // taken as an answer.
    answerDelay = Time::Now() + kDeafSeconds;
    playerIndex = KeyBinding::IsSplitScreen() ? character->PlayerID() : 0;
    SetOpen(true);
}

void DialogueSystem::NextDialogueNode(Shared<DialogueNode> node) {
    if (!node || node->answersList.empty()) return CloseDialog();
    ClearLine();
    currentNode = node;
    anim->SetTrigger("changeState");
    // ClearLine cancels this pending call, so a line that is replaced or closed within 0.15
    // seconds never appears.
    Invoke("UpdateDialogueData", kChangeSeconds);
    // On the first line show is still false, and SetOpen plays this sound instead, so it is not
    // heard twice.
    if (show) PlayInterfaceSound(sfx_showDialog);
}

void DialogueSystem::CloseDialog() {
    ClearLine();
    Selection::Clear();
    if (show) SetOpen(false);
}

// A speaker can close only its own talk; the call does nothing while someone else is the target.
void DialogueSystem::CloseDialog(Ref<NPC> speaker) {
    if (show && speaker == target) CloseDialog();
}

void DialogueSystem::SetOpen(bool open) {
    show = open;
    anim->SetBool("show", open);
    anim->SetTrigger("changeState");
    CameraController::Instance->dialogueOffset = open;
    PlayInterfaceSound(open ? sfx_showDialog : sfx_hideDialog);
}

// The answers of a line that is over must not be given a second time.
void DialogueSystem::ClearLine() {
    // The pending line, the typing and the slides are stopped before the buttons that they work on
    // are destroyed.
    CancelInvoke();
    StopAllRoutines();
    currentNode = {};
    NPC_Text->SetText("");
    anim->SetBool("showAnswers", false);
    AnswersContainer->DestroyChildren();
    currentButtons.clear();
}

void DialogueSystem::ShowSpeaker() {
    const std::string& name = target->creatureLocalizedName.Text();
    NPC_Name->SetText(name.empty() ? "???" : text::ToUpper(name));
    NPC_Portrait->sprite = target->portrait ? target->portrait : target->icon;
}

void DialogueSystem::UpdateDialogueData() {
    if (!target || !currentNode) return CloseDialog();
    ShowSpeaker();
    std::string line = currentNode->GetDialogue();
    if (currentNode->richText) {
        const Ref<Character> hero = player ? player->GetComponent<Character>() : nullptr;
        const std::string name = hero ? GameManager::charClass(static_cast<int>(hero->charClass)) : charName();
        line = FillSlot(line, "CHARACTER_NAME", name);
    }
    // A click made before the line begins must not cut its typing short.
    _forcedDrawText = false;
    Start(DrawText(line));
    // Started together with the typing, but it waits until DrawText has set "showAnswers".
    Start(ShowAnswers(currentNode));
}

Routine DialogueSystem::DrawText(std::string newText) {
    NPC_Text->SetText(newText);
    // The callback runs as letters appear and returns false once a click or the A button has
    // raised the flag. The exchange lowers the flag again, so one press ends the typing of one
    // line only. A sound falls on each multiple of 11, such as letters 11 and 22.
    co_await TypeOut(NPC_Text, NPC_Text->CharacterCount(), [this](int letter) {
        if (std::exchange(_forcedDrawText, false)) return false;
        if (letter % kLettersPerSound == 0) PlayAny(sfx_drawText);
        return true;
    });
    anim->SetBool("showAnswers", true);
}

Routine DialogueSystem::ShowAnswers(Shared<DialogueNode> node) {
    while (!anim->GetBool("showAnswers")) co_await NextFrame();
    for (const Shared<DialogueAnswerNode>& answer : node->answersList) {
        // A withheld answer gets no button, so the keys count only what is on offer: if the second
        // of three is withheld, key 2 gives the third.
        if (!answer->IsOffered()) continue;
        const Ref<DialogueButton> button = Instantiate(AnswerButtonPrefab, AnswersContainer);
        button->clickSound = clickSound;
        button->SetNode(answer, DialogueButton::kUnnumbered);
        Slide(*button, 0);
        currentButtons.push_back(button);
    }
    // Reset in the same step that fills currentButtons, so the index is valid by the time OnFrame
    // sees the buttons.
    selectedGamepadIndex = 0;
    if (GameManager::Instance->inputType() == InputTypes::GAMEPAD || playerIndex != 0) HighlightAnswer(0);

    co_await EndOfFrame();
    Start(ShowAnswer(0, 0));
    co_await Seconds(kFirstAnswerLead);
    // The gaps add to the lead: the second answer starts about 0.5 seconds after the first, and
    // the third about 0.7.
    for (int index = 1; index < Count(currentButtons); ++index) Start(ShowAnswer(index, kAnswerGap * index));
}

Routine DialogueSystem::ShowAnswer(int index, float timeDelay) {
    // With no answers on offer, the call for index 0 ends here.
    if (!HasIndex(currentButtons, index)) co_return;
    const Ref<DialogueButton> button = currentButtons[index];
    co_await Seconds(timeDelay);
    for (float progress = 0; progress < 1; progress += kSlideRate * Time::RealDelta()) {
        Slide(*button, progress);
        co_await NextFrame();
    }
    // The loop leaves off at the last step below 1, so the final place is set exactly.
    Slide(*button, 1);
    PlayAny(sfx_showAnswers);
}

void DialogueSystem::OnFrame() {
    if (!show || Time::Now() <= answerDelay) return;
    // A screen over the window has the keys, up to and including the press that closes it.
    if (GameManager::Instance->screenState != ScreenStates::GAME) {
        answerDelay = Time::Now() + kDeafSeconds;
    } else if (!currentButtons.empty()) {
        ChooseByKeys();
    } else if (KeyBinding::Instance->InputData(playerIndex).WasPressed.Btn_A.triggered) {
        // While there are no buttons the A button only hurries the typing; DrawText picks the flag
        // up at its next letter.
        _forcedDrawText = true;
    }
}

void DialogueSystem::ChooseByKeys() {
    // The number keys are read from player 0, whoever is talking, while the pad belongs to
    // playerIndex.
    const Triggers& keyboard = KeyBinding::Instance->InputData(0).WasPressed;
    for (int index = 0; index < std::min(Count(currentButtons), Count(kAnswerKeys)); ++index) {
        // Returns at once, because OnPressAnswer may have emptied currentButtons.
        if ((keyboard.*kAnswerKeys[index]).triggered) return currentButtons[index]->OnPressAnswer();
    }
    const InputData& pad = KeyBinding::Instance->InputData(playerIndex);
    if (pad.WasPressed.Btn_A.triggered) return currentButtons[selectedGamepadIndex]->OnPressAnswer();
    // Down gives 1, up gives -1, and both together cancel out to 0. The clamp below stops at the
    // ends instead of wrapping round.
    const int step = pad.WasPressed.Btn_Down.triggered - pad.WasPressed.Btn_Up.triggered;
    if (step != 0 && !pad.RT_pressed) HighlightAnswer(Clamp(selectedGamepadIndex + step, 0, Count(currentButtons) - 1));
}

void DialogueSystem::HighlightAnswer(int index) {
    selectedGamepadIndex = index;
    for (int each = 0; each < Count(currentButtons); ++each) currentButtons[each]->Highlight(each == index);
}

void DialogueSystem::OnPhysicsStep() {
    if (show && target && player && SqrDistance(player->Position(), target->Position()) > kSqrPartingDistance) {
        CloseDialog();
    }
}

}  // namespace gloam
