/*
 * Registers Deployment's fields for reflection and serves the one asset named "Deployment" by
 * reference.
 */
#include "platform/services/deployment.h"

#include "platform/scene/scene.h"

namespace gloam {

REFLECT(Deployment, Asset) {
    FIELDS(titleId, server, certificate, links, regionHosts);
}

const Deployment& Deployment::Get() {
    return *Content::Load<Deployment>("Deployment");
}

}  // namespace gloam
