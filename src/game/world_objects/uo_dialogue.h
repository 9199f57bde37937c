// Starts a conversation with the character that carries it.
#pragma once

#include "game/world_objects/tended_service.h"

namespace gloam {

class Creature;
class NPC;

class UO_Dialogue : public TendedService {
public:
    bool useDefRotation = true;  // he turns back when left alone

    void SetTarget();
    void CloseDialogue();

    bool Condition(Ref<Creature> t) override;
    void OnUse() override;
    void OnExit() override { CloseDialogue(); }
    void OnFrame() override;

private:
    Ref<NPC> Speaker() const;
    void Idle() override;
    void OfferServicesOnceFree();

    bool wasFree_ = true;
};

}  // namespace gloam
