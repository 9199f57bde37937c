// One square of the inventory screen. Its place among its siblings says which place of the bag or body it shows.
#pragma once

#include "platform/widgets/pointer.h"

namespace gloam {

class Image;
class InventoryManager;
class Label;

class InventorySlot : public Component, public PointerListener {
public:
    bool worn = false;
    Ref<Image> border, icon;
    Ref<Label> count;
    Ref<Image> placeholder, lock;  // of a worn slot: what it shows while it is empty, and while it is shut

    void Pick() const;

    void OnSelect(const PointerEvent& event) override;
    void OnClick(const PointerEvent& event) override;

private:
    InventoryManager& Screen() const;
};

}  // namespace gloam
