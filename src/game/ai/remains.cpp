#include "game/ai/remains.h"

#include "game/actors/creature.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/clip_player.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {

REFLECT(Remains, Component) {
    FIELDS(clip);
}

// The look comes from the template, since the living one is caught in mid-blow and has arrows sticking in it.
void Remains::LayOut(const Creature& fallen) {
    const Ref<SceneObject> kind = Content::Template(fallen.Owner()->TemplatePath());
    if (!kind) return;
    const Ref<SceneObject> look = Instantiate(kind->GetComponent<Creature>()->Figure(), Owner());
    Owner()->SetLocalScale(fallen.Owner()->LocalScale());
    if (fallen._defColor.a > 0) {
        for (const Ref<SpriteRenderer>& part : look->GetComponentsInChildren<SpriteRenderer>())
            part->color = fallen._defColor;
    }
    const Ref<ClipPlayer> player = Owner()->AddComponent<ClipPlayer>();
    player->clip = clip;
    player->Play();
}

}  // namespace gloam
