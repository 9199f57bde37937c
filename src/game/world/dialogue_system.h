// The window in which a character talks: its line is typed out, and then the hero's answers slide in.
#pragma once

#include "platform/scene/scene.h"
#include "platform/widgets/pointer.h"

namespace gloam {

class Animator;
class AudioClip;
class Character;
class DialogueAnswerNode;
class DialogueNode;
class Image;
class Label;
class NPC;

class DialogueButton : public Component {
public:
    static constexpr int kUnnumbered = -1;

    Ref<Label> answerText;
    Shared<DialogueAnswerNode> AnswerNode;
    Shared<AudioClip> clickSound;
    Ref<SceneObject> mark;  // shown on the answer that the pad would choose

    void SetNode(Shared<DialogueAnswerNode> node, int index);
    void Highlight(bool chosen);
    void OnPressAnswer();
};

class DialogueSystem : public Component, public PointerListener {
public:
    static inline Ref<DialogueSystem> Instance;

    Ref<Label> NPC_Name, NPC_Text;
    Ref<Image> NPC_Portrait;
    Ref<SceneObject> AnswersContainer;
    Ref<DialogueButton> AnswerButtonPrefab;
    bool ResetAllConditions = false;
    std::vector<std::string> ConditionsToReset;  // stored keys
    Shared<AudioClip> clickSound, sfx_showDialog, sfx_hideDialog;
    std::vector<Shared<AudioClip>> sfx_drawText, sfx_showAnswers;

    Ref<Animator> anim;
    bool show = false;
    Ref<NPC> target;
    Ref<SceneObject> player;
    int playerIndex = 0;  // whose pad chooses
    Shared<DialogueNode> currentNode;
    std::vector<Ref<DialogueButton>> currentButtons;
    int selectedGamepadIndex = 0;
    float answerDelay = 0;  // keys are ignored until then
    bool _forcedDrawText = false;

    static bool IsTalkingTo(int playerID) { return Instance && Instance->show && Instance->playerIndex == playerID; }
    static std::string charName();

    // Without a speaker, the nearest one in earshot talks.
    void StartDialogue(Ref<NPC> speaker, Ref<Character> character);
    // A node without answers, or none, closes the window.
    void NextDialogueNode(Shared<DialogueNode> node);
    void UpdateDialogueData();
    void CloseDialog();
    void CloseDialog(Ref<NPC> speaker);

    void OnCreate() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnClick(const PointerEvent& /*event*/) override { _forcedDrawText = true; }

private:
    void SetOpen(bool open);
    void ClearLine();
    void ShowSpeaker();
    Routine DrawText(std::string newText);
    Routine ShowAnswers(Shared<DialogueNode> node);
    Routine ShowAnswer(int index, float timeDelay);
    void ChooseByKeys();
    void HighlightAnswer(int index);
};

}  // namespace gloam
