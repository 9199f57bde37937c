/*
 * Ties dialogue assets to their localized text. Loading derives each term from the group and the
 * asset's name, and Validate, which needs that term to be set, throws when Localization lacks it.
 * Renaming an asset or a group value therefore means renaming the term as well.
 */
#include "game/world/dialogue_node.h"

#include "game/world/serialized_variable.h"

namespace gloam {
namespace {

std::string TermOf(DialogueNode::DialogueGroups group, const Asset& asset) {
    return Format("Dialogues/{0}/{1}", EnumName(group), asset.AssetName());
}

void RequireText(const LocalizedString& text) {
    if (!Localization::Has(text.term)) throw DataError(Format("there is no term '{0}'", text.term));
}

}  // namespace

REFLECT_ENUM(DialogueNode::DialogueGroups, Tutorial, Camp);
REFLECT(DialogueNode, Asset) {
    FIELDS(_group, dialogueRU, dialogueEN, richText, answersList, condition, removeIfConditionNotPerformed);
}
REFLECT(DialogueAnswerNode, Asset) {
    FIELDS(_group, answerRU, answerEN, nextNode, targetObjectName, targetObjectEvent, condition, setVariable);
}

void DialogueNode::UpdateDialogueValue() {
    _dialogueValue = TermOf(_group, *this);
}

void DialogueNode::Validate() const {
    RequireText(_dialogueValue);
}

void DialogueAnswerNode::UpdateAnswerValue() {
    _answerValue = TermOf(_group, *this);
}

bool DialogueAnswerNode::IsOffered() const {
    // An answer without a condition is offered unconditionally.
    return !condition || condition->IsPerformed();
}

void DialogueAnswerNode::Validate() const {
    RequireText(_answerValue);
}

}  // namespace gloam
