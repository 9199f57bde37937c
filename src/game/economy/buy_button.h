// One entry of the shop's lists: a picture, a title and a description, and on the right a price or a state.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Image;
class Label;

class BuyButton : public Component {
public:
    Ref<Label> Title, Description, Price, EquipState;
    Ref<Image> Icon, GemsIcon;
    std::vector<Ref<Image>> effects;

    void ShowPrice(int gems, bool available) const;
    // In place of a price.
    void ShowState(const std::string& state, bool available) const;
};

}  // namespace gloam
