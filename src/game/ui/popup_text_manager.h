// Floating texts: damage, healing, gains and short notices. They come from a fixed ring of objects, so showing one
// never creates anything. Each shows for two seconds of game time; its template rises and fades it. A text never lands
// on one that can still be read: it is lifted above, and where there is no room above it is set beside the others,
// level or higher up, rather than below over what it speaks of; only where there is no room beside either does it
// go below.
#pragma once

#include <optional>

#include "platform/scene/scene.h"

namespace gloam {

class Label;
class Widget;

class PopupTextManager : public Component {
public:
    static constexpr int kPoolSize = 85;
    static inline Ref<PopupTextManager> Instance;

    Ref<SceneObject> popupTemplate;
    Ref<SceneObject> canvas;
    bool firstInH = true;   // Draws the texts beneath the rest of the canvas.
    bool showPopup = true;  // The floating-texts setting.
    // How far down from the top of the canvas the panels there reach: texts stack downwards rather than into them.
    float topClearance = 0;
    // The panels of the foes at the top, which drop below the heroes' bars in split screen and in a squarer window:
    // while one is shown, the texts keep clear of it too, however low it hangs.
    Ref<SceneObject> topPanels;
    // What the game writes over the top of the floor for a while, the centre message and the perk's button: a text that
    // rises into one while it shows is drawn faint there, so that the notice reads whole.
    std::vector<Ref<SceneObject>> topNotices;
    // The heroes' own gauges under them, poison and stone, which a player watches fill through a fight: a text that
    // crosses one while it shows is drawn faint there too, so that the gauge reads whole.
    std::vector<Ref<SceneObject>> ownGauges;
    // The rows of quick slots at the bottom, with their counts and pad marks: a text that would start over a slot that
    // shows is put up above the row, so that it neither hides under the slot nor covers its count.
    std::vector<Ref<SceneObject>> bottomRows;
    std::vector<Ref<SceneObject>> popupPool;
    int poolIndex = 0;

    // A size of 1 is the ordinary one.
    void CreatePopupText(Vec2 screenPosition, const std::string& text, Color color, float size = 1);
    // Appears after a moment of game time.
    void CreatePopupText_WorldPosition(Vec2 worldPosition, const std::string& text, Color color, float size = 1);

    void OnCreate() override;
    void OnLateFrame() override;

private:
    // Where an entry was put, to keep the next ones clear of it.
    struct Placed {
        Vec2 point;
        float lift = 0, width = 0, height = 0;
        float shownAt = -1;
    };

    float TopClearance(Widget& holder) const;
    float LowestClear(Widget& holder, Vec2 point, float halfWidth) const;
    std::vector<Rect> ReadFirst();
    float LiftClearOfOthers(int entry, Vec2 point, float width, float height, float lift, float direction) const;
    float AsideOfOthers(int entry, Vec2 point, float width, float height, float lift, float side) const;
    // The heights between which a text's middle would meet another, and how far apart across their middles are and
    // must be.
    struct Other {
        float below, above;
        float across, apartAcross;
    };
    std::optional<Other> OtherSeenFrom(int entry, int other, Vec2 point, float width, float height) const;
    float RiseOf(int entry) const;
    Routine ShowAtWorldPoint(Vec2 worldPosition, std::string text, Color color, float size);
    Routine Display(Ref<SceneObject> popup);

    // A notice's lines as last measured, with the words and the width that they were measured for.
    struct Measured {
        uint64_t fingerprint = 0;
        float width = -1;
        Vec2 size;
    };

    // The word put up last: when, for what point, and how far it was set aside.
    struct LastWord {
        float at = -1;
        Vec2 point;
        float aside = 0;
    };

    std::vector<Placed> placed_;
    LastWord lastWord_;
    std::vector<Ref<Label>> labels_;  // each entry's text
    std::vector<Measured> measured_;  // by notice
    std::vector<float> ownAlpha_;     // each entry's text at full strength, and its plate
    float plateAlpha_ = 1;
    Color darkOutline_;
};

}  // namespace gloam
