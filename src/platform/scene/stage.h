// Owns every object and takes its components through their life: creation, enabling, frames, destruction. Internal to
// the scene layer.
#pragma once

#include <optional>

#include "platform/scene/roster.h"

namespace gloam {

class Stage {
public:
    using ObjectList = std::vector<std::unique_ptr<SceneObject>>;

    Stage();
    ~Stage();
    // Throws while no App runs.
    static Stage& Get();

    ObjectList& Roots() { return roots_; }
    ObjectList& Templates() { return templates_; }

    // Brings the in-hierarchy flags below the objects up to date, and sends the callbacks that follow from that.
    void Refresh(std::span<SceneObject* const> objects);
    void Refresh(SceneObject& object);
    // Creates, enables or disables the component, as its flags and its object's now ask.
    void SyncRunning(Component& component);
    void SetResting(Component& component, Callback callback, bool resting);

    void RunFirstFrames();
    // Each runs the pending first frames before it.
    void RunPhysicsStep();
    void RunFrame();
    void RunLateFrame();
    // Visits every created component of the active objects.
    void Broadcast(const std::function<void(Component&)>& notice);

    void DestroyLater(Ref<Object> target, float delaySeconds);
    // Whether the target itself is waiting for the end of this frame.
    bool IsDoomed(Ref<Object> target) const;
    void DestroyNow(Object& target);
    // Frees memory, so no callback may be in progress.
    void FlushDestroyed();

    const std::string& SceneName() const { return sceneName_; }
    double SceneStart() const { return sceneStart_; }
    std::optional<std::string>& PendingScene() { return pendingScene_; }
    void UnloadScene();
    void LoadScene(std::string name);
    // Also what was kept across scenes.
    void DestroyEverything();

private:
    struct Doomed {
        Ref<Object> target;
        double time;
    };

    static void UpdateActiveFlags(SceneObject& object, std::vector<Ref<Component>>& affected);
    static void Expire(SceneObject& object);
    void Enable(Component& component);
    void Disable(Component& component);
    void Finish(Component& component);
    void DestroyObject(SceneObject& object);
    void DestroyComponent(Component& component);
    void DestroyRoots(bool keptToo);

    ObjectList roots_;
    ObjectList templates_;
    Roster firstFrames_{Callback::FirstFrame, &Component::OnFirstFrame};
    Roster physicsSteps_{Callback::PhysicsStep, &Component::OnPhysicsStep};
    Roster frames_{Callback::Frame, &Component::OnFrame};
    Roster lateFrames_{Callback::LateFrame, &Component::OnLateFrame};
    std::vector<Doomed> doomed_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    std::string sceneName_;
    double sceneStart_ = 0;
    std::optional<std::string> pendingScene_;
};

}  // namespace gloam
