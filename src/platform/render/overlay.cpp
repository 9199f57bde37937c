/*
 * Keeps the living overlays sorted by order and draws them in turn, each from a reset batch.
 */
#include "platform/render/overlay.h"

namespace gloam {

Overlay::Overlay(int order, std::function<void(Batch&)> draw) : order_(order), draw_(std::move(draw)) {
    // Among equal orders the newcomer goes last, so it is drawn on top.
    All().insert(std::ranges::upper_bound(All(), order, {}, &Overlay::order_), this);
}

Overlay::~Overlay() {
    std::erase(All(), this);
}

void Overlay::DrawAll(Batch& batch) {
    for (const Overlay* overlay : All()) {
        batch.ResetState();
        overlay->draw_(batch);
    }
}

std::vector<Overlay*>& Overlay::All() {
    static std::vector<Overlay*> all;
    return all;
}

}  // namespace gloam
