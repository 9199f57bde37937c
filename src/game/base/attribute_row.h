// One attribute's line, in the hero selection and on the character sheet.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Button;
class Image;
class Label;

class AttributeRow : public Component {
public:
    Ref<Label> title, value, bonus, price, plus;
    Ref<Image> bar;
    Ref<Button> button;

    // The button goes once the attribute can grow no further.
    void Show(int points, bool canRaise, bool isMain);
};

}  // namespace gloam
