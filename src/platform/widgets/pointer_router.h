// Follows the mouse and every finger, and turns what they do into the events of the widgets under them.
#pragma once

#include <array>
#include <map>

#include "platform/widgets/pointer.h"

namespace gloam {

class PointerRouter {
public:
    void Route();

private:
    // One button or finger, from going down to coming up.
    struct Press {
        PointerEvent event;
        Ref<SceneObject> holder;  // handled the press and is owed the release
        Ref<SceneObject> dragged;
        bool down = false;
        bool dragOffered = false;
        bool mayClick = false;
    };

    using Chain = std::vector<Ref<SceneObject>>;

    void RouteMouse();
    void RouteTouches();
    void Hover(const PointerEvent& event);
    void GoDown(Press& press, const PointerEvent& event);
    static void Move(Press& press, const PointerEvent& event);
    static void BeginDrag(Press& press);
    static void ComeUp(Press& press, Ref<SceneObject> under);

    std::array<Press, 3> buttons_;
    std::map<int, Press> fingers_;
    std::map<int, Chain> hovered_;
    Vec2 mouse_;
    bool mouseInUse_ = false;
    Ref<SceneObject> lastPressed_;
    float lastPressedAt_ = 0;
    int clickCount_ = 0;
};

}  // namespace gloam
