#include "game/ai/remains.h"

#include "game/actors/creature.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/clip_player.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {

REFLECT(Remains, Component) {
    FIELDS(clip);
}

namespace {

// The part's path below the root of its look, which names the same part in any copy of that look.
std::string PathBelow(const SceneObject& root, const SceneObject& part) {
    std::string path;
    for (Ref<SceneObject> step = &part; step && step != &root; step = step->Parent()) {
        path = path.empty() ? step->Name() : step->Name() + "/" + path;
    }
    return path;
}

// Worn gear and a kind's own variant show on the body: each part takes the sprite that the living part shows.
void DressLike(const SceneObject& look, const SceneObject& living) {
    for (const Ref<SpriteRenderer>& part : look.GetComponentsInChildren<SpriteRenderer>(Inactive::Include)) {
        const Ref<SceneObject> twin = living.Find(PathBelow(look, *part->Owner()));
        const Ref<SpriteRenderer> shown = twin ? twin->GetComponent<SpriteRenderer>() : nullptr;
        if (shown && shown->sprite) part->sprite = shown->sprite;
    }
}

}  // namespace

// The look comes from the template, since the living one is caught in mid-blow and has arrows sticking in it, and is
// then dressed in what the living one wore.
void Remains::LayOut(const Creature& fallen) {
    const Ref<SceneObject> kind = Content::Template(fallen.Owner()->TemplatePath());
    if (!kind) return;
    const Ref<SceneObject> look = Instantiate(kind->GetComponent<Creature>()->Figure(), Owner());
    if (const Ref<SceneObject> living = fallen.Figure()) DressLike(*look, *living);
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
