/*
 * Drives one line of results, whose popup and value change at different moments. Show puts a value
 * up at once and closes the popup. UpdateValues only stores the new value and triggers the popup's
 * clip, which later calls AnimUpdateMainResult by its reflected name to move the stored value into
 * the label. The row is two lines high while its popup is open and one line high otherwise.
 */
#include "game/ui/death_result_line.h"

#include "platform/animation/animator.h"
#include "platform/render/sprite.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"

namespace gloam {
namespace {

// One unit short of DEF_SIZE, so a lift that ends slightly under 50 still counts as played.
constexpr float kPopupPlayedHeight = 49;
constexpr int kGroupedFrom = 1000;

}  // namespace

REFLECT_ENUM(DeathResultLine::ResultType, SkillPoints, KilledMonsters, CollectedCoins, CollectedGems, ItemsSell,
             FloorsCleared, Score);

REFLECT(DeathResultLine, Component) {
    FIELDS(rect, text_title, text_result, text_popup, icon_main, icon_result, icon_popup, mainPopupGo, popupAnimGo,
           anim);
    METHODS(AnimUpdateMainResult);
}

void DeathResultLine::Init(const std::string& text, Shared<Sprite> icon, Shared<Sprite> iconSecond) {
    ChangeTitle(text);
    icon_main->sprite = std::move(icon);
    icon_result->sprite = std::move(iconSecond);
}

void DeathResultLine::ChangeTitle(const std::string& title) {
    text_title->SetText(title + ":");
}

void DeathResultLine::Show(ResultType shownType, std::string value) {
    type = shownType;
    mainResultValue_ = std::move(value);
    HidePopup();
    AnimUpdateMainResult();
}

void DeathResultLine::UpdateValues(const std::string& popupText, Shared<Sprite> popupIcon, std::string newValue,
                                   bool longPopup) {
    rect->height = 2 * DEF_SIZE;
    mainPopupGo->SetActive(true);
    text_popup->SetText(popupText);
    icon_popup->sprite = std::move(popupIcon);
    anim->SetTrigger(longPopup ? "updateEventLong" : "updateEvent");
    mainResultValue_ = std::move(newValue);
}

void DeathResultLine::AnimUpdateMainResult() {
    const std::optional<int> number = ParseInt(mainResultValue_);
    // Only text that parses as 1000 or more is regrouped; "950" or a floor count with words
    // appears as it came.
    text_result->SetText(number && *number >= kGroupedFrom ? ToText(*number, "0,0") : mainResultValue_);
}

void DeathResultLine::HidePopup() {
    rect->height = DEF_SIZE;
    mainPopupGo->SetActive(false);
    anim->ResetTrigger("updateEvent");
}

bool DeathResultLine::IsPopupShowed() const {
    return popupAnimGo->offset.y < kPopupPlayedHeight;
}

}  // namespace gloam
