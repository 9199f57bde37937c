// A parameter that one caller writes again and again, such as a brain in every step: its place in the graph is looked
// up by name only when the animator's graph is another than at the last write.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/asset.h"

namespace gloam {

class AnimatorGraph;

class AnimatorParameter {
public:
    explicit AnimatorParameter(std::string_view name) : name_(name) {}

private:
    friend class Animator;
    std::string name_;
    Shared<AnimatorGraph> graph_;  // held, so that no other graph can come to lie where it lay
    std::optional<int> index_;
};

}  // namespace gloam
