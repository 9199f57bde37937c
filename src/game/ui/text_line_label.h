// One line of a list of properties: an icon, a name and a value.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Image;
class Label;
class Sprite;

class TextLineLabel : public Component {
public:
    Ref<Image> _icon;
    Ref<Label> _textTitle, _textValue;

    void UpdateData(const std::string& title, const std::string& value, Shared<Sprite> icon = {});
    void AddValue(const std::string& value);
};

}  // namespace gloam
