// The three pages beside the world map: the selected place, the daily quests, and the floors at which an endless run
// can begin.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class AudioClip;
class Button;
class Image;

class WorldMap_Tabs : public Component {
public:
    enum class tabs { location, quests, endless };

    Ref<SceneObject> LocationScreen, QuestsScreen, EndlessDescription;
    Ref<Button> but_next;
    Shared<AudioClip> SFX_click;
    std::vector<Ref<Button>> buttons;  // By tab.
    Color but_normal, but_pressed, text_normal, text_pressed;
    Ref<Button> but5, but10, but25, but50;
    Ref<Image> deepProgressResult;

    tabs tab() const { return tab_; }
    std::array<Ref<Button>, 4> FloorButtons() const { return {but5, but10, but25, but50}; }
    void UpdateScreen();
    // Wraps round at both ends.
    void SelectTab(int i);
    void UpdateFloors();

    void OnFrame() override;

private:
    tabs tab_ = tabs::location;
};

}  // namespace gloam
