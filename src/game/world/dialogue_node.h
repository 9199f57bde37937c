// What a conversation is made of: a character's lines, and the hero's answers that lead from one to the next.
// An asset's text is the term "Dialogues/<group>/<its own name>".
#pragma once

#include "platform/localization/localization.h"
#include "platform/scene/scene.h"

namespace gloam {

class DialogueAnswerNode;
class SerializedVariable;

class DialogueNode : public Asset {
public:
    enum class DialogueGroups { Tutorial, Camp };

    DialogueGroups _group = DialogueGroups::Tutorial;
    LocalizedString _dialogueValue;
    std::string dialogueRU, dialogueEN;  // a writer's drafts, never shown
    bool richText = false;               // the text calls the hero by "{[CHARACTER_NAME]}"
    std::vector<Shared<DialogueAnswerNode>> answersList;
    Shared<SerializedVariable> condition;
    bool removeIfConditionNotPerformed = false;

    void UpdateDialogueValue();
    const std::string& GetDialogue() const { return _dialogueValue.Text(); }

    // For tools: the line's own values as XML, without the assets that it refers to (dialogue_node_file.cpp).
    // Paths start in the data folder, for loading in its "DialoguesData". Both throw when they fail.
    static Shared<DialogueNode> Load(const std::string& path);
    static void Save(const DialogueNode& node, const std::string& path);

    void OnLoad(ByteSpan /*blob*/) override { UpdateDialogueValue(); }
    void Validate() const override;
};

class DialogueAnswerNode : public Asset {
public:
    DialogueNode::DialogueGroups _group = DialogueNode::DialogueGroups::Tutorial;
    LocalizedString _answerValue;
    std::string answerRU, answerEN;
    Shared<DialogueNode> nextNode;                    // none ends the conversation
    std::string targetObjectName, targetObjectEvent;  // a scene object, and the method that is called on it
    Shared<SerializedVariable> condition, setVariable;

    void UpdateAnswerValue();
    const std::string& GetAnswer() const { return _answerValue.Text(); }
    bool IsOffered() const;

    void OnLoad(ByteSpan /*blob*/) override { UpdateAnswerValue(); }
    void Validate() const override;
};

}  // namespace gloam
