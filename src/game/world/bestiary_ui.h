// The bestiary as a whole: a screen in the base and on the world map, and a page of the inventory in a run.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class BasicListAdapterBestiary;
class BestiaryDetailsManager;

class BestiaryUI : public Component {
public:
    static inline Ref<BestiaryUI> Instance;

    Ref<SceneObject> UI;
    Ref<BasicListAdapterBestiary> ListAdapter;
    Ref<BestiaryDetailsManager> Details;

    // Still true while it fades, so that the press that closed it is not read by the screen below.
    static bool IsOpen();
    void ShowBestiary();
    // Opens it where that kind's haunts are listed.
    void ShowBestiary(const std::string& creatureID);
    void HideBestiary();
    // Closes it through whatever holds it in this scene.
    void Leave();

    void OnCreate() override { Instance = this; }

private:
    Routine ShowKind(std::string creatureID);
};

}  // namespace gloam
