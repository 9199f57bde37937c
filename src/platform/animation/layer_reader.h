// Turns the written form of an animator's layer into states and transitions.
#pragma once

#include "platform/animation/animator_graph.h"
#include "platform/animation/phrase.h"

namespace gloam {

// The graph's parameters must be declared by now. Throws DataError.
AnimatorGraph::Layer ReadLayer(const AnimatorGraph& graph, const AuthoredLayer& authored);

}  // namespace gloam
