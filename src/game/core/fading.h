// Every scene has one. It fades the scene in, and every change of scene goes through it; between two floors of a
// dungeon it may turn aside to a trader's camp, an ambush or a treasury.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Image;

class Fading : public Component {
public:
    static constexpr std::string_view loadingScreenScene = "_loadingScreen";
    static inline Ref<Fading> Instance;

    Ref<Image> fadeImage;
    float duration = 1;            // Despite its name, a factor on the speed of every fade.
    bool savePrefsOnLoad = false;  // The fade-out closes the run.

    // Both return at once; the scene is loaded when the screen is black. The last request wins.
    static void LoadScene(std::string_view sceneName, bool destroyCamera, bool useLoadingScreen, bool useRandomEvents);
    static void LoadScene_Network(std::string_view sceneName, bool destroyCamera, bool useLoadingScreen);

    // The chance of a camp before the next floor, at this level of the camp building.
    static float TraderChance(int lvl);
    // The scene that the stairs of this floor of this run turn aside to, if any. It depends on nothing else, so that
    // neither the frames that a fight took nor a reload changes it, and a peer that knows the run's seed agrees.
    static std::optional<std::string> DetourOf(std::uint64_t runSeed, int floor, float traderChance,
                                               float ambushChance);
    static bool GameStarted();
    bool IsLeaving() const { return leaving_; }

    // Stores the purse and blacks the screen out, but loads nothing.
    Routine FadeToBlack_Simple();

    void OnCreate() override;
    void OnFirstFrame() override;

private:
    Routine FadeIn();
    Routine FadeOutAndLoad(std::string sceneName, bool useLoadingScreen);
    Routine FadeTo(Color target);

    bool leaving_ = false;
};

}  // namespace gloam
