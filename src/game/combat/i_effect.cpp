/*
 * Names the fields of an effect that are authored, among which `timeReal` is not, and joins the
 * parts of its title.
 */
#include "game/combat/i_effect.h"

#include "platform/render/sprite.h"

namespace gloam {

REFLECT(IEffect, Asset) {
    FIELDS(icon, time, value, OnUseGo, titleLocalized, titlePostfixLocalized, titlePostfix_prev, titlePostfix_after,
           descriptionLocalized);
}

std::string IEffect::FullTitle() const {
    return titleLocalized.Text() + " " + titlePostfix_prev + titlePostfixLocalized.Text() + titlePostfix_after;
}

}  // namespace gloam
