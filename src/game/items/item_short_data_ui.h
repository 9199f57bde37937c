// One line that shows an item and how many of it there are.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Image;
class Label;
class SO_Item;

class ItemShortDataUI : public Component {
public:
    Ref<Image> iconPreview;
    Ref<Label> itemTitle;

    void Initialize(Shared<SO_Item> item, int count);
};

}  // namespace gloam
