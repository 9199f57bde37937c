// The shop where a hero is fitted out before a raid.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class AudioClip;

class ItemsShopManager : public Component {
public:
    static inline Ref<ItemsShopManager> Instance;

    // TODO(economy): the shop.
    Shared<AudioClip> sfx_changeTabMain;

    void OnCreate() override { Instance = this; }
};

}  // namespace gloam
