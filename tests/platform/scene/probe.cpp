/*
 * Lists the probes' members for reflection and writes each diary entry before running the reaction
 * of the same name.
 */
#include "platform/scene/probe.h"

namespace gloam {

REFLECT(Probe, Component) {
    FIELDS(number, numbers, other, object, event);
    METHODS(Note);
}

REFLECT(LoudProbe, Probe) {
    FIELDS(volume);
}

void Probe::Note(std::string what) {
    diary += Format("{0}.{1} ", Owner()->Name().substr(0, 1), what);
    if (reactions.contains(what)) reactions[what]();
}

}  // namespace gloam
