// The content check of the templates that peers name by number.
#include "game/coop/arrow_network_controller.h"
#include "game/coop/boss_network_ctrl_pumpkinhead.h"
#include "game/coop/character_network_controller.h"
#include "game/coop/container_network_controller.h"
#include "game/coop/creature_network_controller.h"
#include "game/coop/drop_network_controller.h"
#include "game/coop/usable_object_network_controller.h"
#include "game/net_schema/net_templates.h"
#include "platform/replication/net_registry.h"
#include "platform/scene/scene.h"

namespace gloam {

// Validation throws DataError at the first template that is missing, has no NetEntity or has a
// state that does not fit its controllers.
class NetworkedTemplates : public Asset {
public:
    void Validate() const override;
};

REFLECT(NetworkedTemplates, Asset) {}

namespace {

// True when the template has no such controller, or when the state is of the type that the
// controller's State() returns. The type is taken from an unevaluated call, so no controller
// object is needed.
template <class Listener>
bool Suits(const SceneObject& source, const NetObject& state) {
    using Needed = std::remove_reference_t<decltype(std::declval<Listener>().State())>;
    return !source.GetComponent<Listener>() || dynamic_cast<const Needed*>(&state);
}

// Each controller present must accept the state, so a template with two of them passes only if the
// state suits both.
template <class... Listeners>
void CheckState(const SceneObject& source, const NetObject& state) {
    if (!(Suits<Listeners>(source, state) && ...))
        throw DataError(Format("the state of '{0}' does not suit its network controller", source.TemplatePath()));
}

}  // namespace

void NetworkedTemplates::Validate() const {
    const NetRegistry registry = NetRegistry::FromSchema();
    for (const std::string_view name : NetTemplates().Names()) {
        const Ref<SceneObject> source = Content::Template(name);
        if (!source || !source->GetComponent<NetEntity>())
            throw DataError(Format("peers need a template '{0}' with a NetEntity", name));
        const NetType* state = registry.Find(NetKeyOf(source->GetComponent<NetEntity>()->state));
        if (!state) continue;  // The entity's own check reports that.
        // The dynamic_cast in Suits needs an object, so a state is created just for this check. A
        // new controller type is covered only once it is added to this list.
        CheckState<ArrowNetworkController, BossNetworkCtrl_Pumpkinhead, CharacterNetworkController,
                   ContainerNetworkController, CreatureNetworkController, DropNetworkController,
                   UsableObjectNetworkController>(*source, *state->Create());
    }
}

}  // namespace gloam
