/*
 * Deletes an asset when its last counted handle lets go, and copies assets by their real class.
 */
#include "platform/scene/asset.h"

#include "platform/scene/reference_fields.h"

namespace gloam {

REFLECT(Asset) {
    type.Kind("asset");
}

void AnyShared::Release() {
    if (--asset_->holders_ == 0) delete asset_;
}

Asset* detail::CloneAsset(const Asset& original) {
    const Class& type = original.GetClass();
    if (!type.clone) throw std::logic_error(Format("a {0} cannot be copied", type.name));
    // The cast yields the address of the whole object, wherever Asset lies within it.
    return static_cast<Asset*>(type.clone(dynamic_cast<const void*>(&original)));
}

}  // namespace gloam
