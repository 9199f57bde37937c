// Remembers which objects of a hand-made scene are used up, so that coming back to it does not refill it.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class TempSavingManager : public Component {
public:
    struct TempSavingObject {
        std::string key;  // unique among all scenes
        Ref<SceneObject> go;
        bool useDelayForUO = false;  // it is switched off rather than destroyed
    };

    std::vector<TempSavingObject> objects;
    std::vector<Ref<SceneObject>> disableOnLoadList;  // on a return these roll nothing anew, and belong to nobody

    // Just before the heroes leave the scene.
    void OnDestroyFunction();
    // The run has moved on.
    static void Forget();

    void OnCreate() override;

private:
    void Recall();
};

}  // namespace gloam
