// Replicates a pickup. Its owner describes the item, the other peers rebuild it, and whoever takes it tells them all.
#pragma once

#include "game/net_schema/event_listeners.h"
#include "game/net_schema/net_states.h"

namespace gloam {

class ItemDrop;

class DropNetworkController : public EntityEventListener<IDropState> {
public:
    bool loadState = false;  // the pickup carries an item, which its template does not name

    void WriteData();
    void WriteRecipe();
    void ReadData();
    void OnGetItem();

    void OnFirstFrame() override;
    void OnAttached() override;
    void OnEvent(const Event_OnGetItem& event) override;

private:
    ItemDrop& Drop() const;
    Routine WriteDataDelay();
    void ReadWorth();
    void ReadCounters();
    void OnRecipeChange();
};

}  // namespace gloam
