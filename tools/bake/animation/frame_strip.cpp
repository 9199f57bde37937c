// `bake strip`: pictures of templates, and of clips frame by frame, so that an author sees a rig move in seconds.
#include <iostream>

#include "bake/baker.h"
#include "bake/render/contact_sheet.h"
#include "platform/animation/poser.h"
#include "platform/common/files.h"
#include "platform/common/text.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"

namespace gloam {
namespace {

constexpr int kFramesInRow = 8;
constexpr int kCellPixels = 176;  // eight of them fill a row of the contact sheet
// The view reaches at least this far from the world's origin on all four sides, so a model with no
// bounds at all still gives the camera a size above zero.
constexpr float kLeastHalfView = 0.6f;
constexpr Color kGround = Color::FromRgb(0x6a6268);

// Keeps only what draws, so that a monster or a chest can be shown without the game around it.
void StripToLooks(SceneObject& object) {
    // Inactive children are searched too, or scripts and colliders on them would stay in the
    // model.
    for (const Ref<Component>& component : object.GetComponentsInChildren<Component>(Inactive::Include)) {
        if (!component.As<Renderer>() && !component.As<SortingGroup>()) DestroyNow(component);
    }
}

// Even steps, each moved onto the nearest event, which is the frame that an author most wants to see.
std::vector<float> MomentsOf(const AnimationClip& clip) {
    // A looping clip's end shows the same pose as its start, so its last step stops short of it; a
    // clip that plays once must show its end. A loop of 1.6 s is seen at 0, 0.2 and so on to 1.4;
    // a single play of 1.4 s at the same moments, the last being its end.
    const float step = clip.Length() / (clip.Loops() ? kFramesInRow : kFramesInRow - 1);
    std::vector<float> moments;
    moments.reserve(kFramesInRow);
    for (int frame = 0; frame < kFramesInRow; ++frame) moments.push_back(step * static_cast<float>(frame));
    for (const ClipEvent& event : clip.Events()) {
        // With steps of 0.2 s, an event at 0.33 s takes frame 2 in place of 0.4 s. One at the very
        // end of a loop would round to frame 8, so it is held to the last frame. Where two events
        // round to one frame, the later in the list wins. A clip of no length has a step of zero
        // and keeps all its moments at zero.
        if (step > 0) moments[std::min(RoundToInt(event.time / step), kFramesInRow - 1)] = event.time;
    }
    return moments;
}

std::string Caption(const AnimationClip& clip, float moment, bool first) {
    if (first) return clip.AssetName();
    // Exact comparison of floats works here because MomentsOf copies an event's time into the list
    // unchanged.
    const auto event = std::ranges::find(clip.Events(), moment, &ClipEvent::time);
    return Format("{0:F2} {1}", moment, event == clip.Events().end() ? "" : event->method);
}

// Takes the pictures of one run with one camera. Each model is made, framed, shot and destroyed
// before the next is made, so that no picture shows two of them.
class Studio {
public:
    Studio() : camera_(SceneObject::Create("Camera")->AddComponent<Camera>()) {
        camera_->backgroundColor = kGround;
        // The picture has to be square: Frame fits the wider of the two extents with a single
        // size.
        Screen::SetResolution(kCellPixels, kCellPixels, false);
    }

    void AddPortrait(const std::string& name) {
        const Ref<SceneObject> model = Model(name);
        Frame(CornersInView(model));
        portraits_.push_back(Shoot(name));
        DestroyNow(model);
    }

    // Poses the model twice at every moment: first to gather the corners of the whole movement,
    // then to shoot it. The camera stands still between the pictures, so a jump is seen as a jump
    // and the scale is the same along the row.
    void AddStrip(const std::string& name, const Shared<AnimationClip>& clip) {
        const Ref<SceneObject> model = Model(name);
        Poser poser(model);
        ReportIdleTracks(poser, *clip);
        const std::vector<float> moments = MomentsOf(*clip);
        std::vector<Vec2> corners;
        for (const float moment : moments) {
            poser.Show(clip, moment);
            for (const Vec2 corner : CornersInView(model)) corners.push_back(corner);
        }
        Frame(corners);
        for (int frame = 0; frame < kFramesInRow; ++frame) {
            poser.Show(clip, moments[frame]);
            frames_.push_back(Shoot(Caption(*clip, moments[frame], frame == 0)));
        }
        DestroyNow(model);
    }

    // The strips come first, so that each has a row of its own.
    std::vector<ContactCell> Cells() const {
        std::vector<ContactCell> cells = frames_;
        cells.insert(cells.end(), portraits_.begin(), portraits_.end());
        return cells;
    }

private:
    static Ref<SceneObject> Model(const std::string& name) {
        const Ref<SceneObject> original = Content::Template(name);
        if (!original) throw DataError(Format("there is no template '{0}'", name));
        return InstantiateWith(original, {}, StripToLooks);
    }

    static void ReportIdleTracks(const Poser& poser, const AnimationClip& clip) {
        std::vector<std::string> parts;
        for (const ClipTrack* track : poser.IdleTracks(clip)) {
            // Several tracks may move the same part, which is named once.
            if (!Contains(parts, track->part)) parts.push_back(track->part);
        }
        if (!parts.empty()) std::cout << clip.AssetName() << " finds no " << text::Join(parts, ", ") << '\n';
    }

    // The two opposite corners of each box are enough, since Frame looks only for the extremes
    // along each axis.
    static std::vector<Vec2> CornersInView(Ref<SceneObject> model) {
        std::vector<Vec2> corners;
        for (const Ref<Renderer>& renderer : model->GetComponentsInChildren<Renderer>()) {
            corners.push_back(renderer->Bounds().Min());
            corners.push_back(renderer->Bounds().Max());
        }
        return corners;
    }

    // Must come before Shoot, which takes whatever the camera sees. Points (-0.5, 0) and (0.5, 2)
    // widen the least view to (-0.6, -0.6) and (0.6, 2): the centre is (0, 0.7) and the half size
    // 1.3.
    void Frame(const std::vector<Vec2>& points) {
        Vec2 low(-kLeastHalfView, -kLeastHalfView);
        Vec2 high = -low;
        for (const Vec2 point : points) {
            low = {std::min(low.x, point.x), std::min(low.y, point.y)};
            high = {std::max(high.x, point.x), std::max(high.y, point.y)};
        }
        camera_->Owner()->SetPosition2D((low + high) / 2);
        camera_->orthographicSize = std::max(high.x - low.x, high.y - low.y) / 2;
    }

    ContactCell Shoot(const std::string& label) const {
        Bitmap picture = Screen::Capture();
        if (picture.Empty()) throw DataError("there is no graphics device to draw with");
        // The last value is where the world's origin falls in this picture, which differs from one
        // framing to the next.
        return {label, std::move(picture), camera_->WorldToScreen({})};
    }

    Ref<Camera> camera_;
    std::vector<ContactCell> frames_, portraits_;
};

// The name itself, or with a closing * every name that begins so.
std::vector<std::string> Matching(std::string_view kind, std::string_view pattern) {
    std::vector<std::string> names = Content::Names(kind);
    // A star counts only at the end; alone it leaves an empty prefix, which every name begins
    // with. A pattern that finds nothing is an error, so a misspelt name stops the command.
    std::erase_if(names, [pattern](const std::string& name) {
        return pattern.ends_with('*') ? !name.starts_with(pattern.substr(0, pattern.size() - 1)) : name != pattern;
    });
    if (names.empty()) throw DataError(Format("no {0} matches '{1}'", kind, pattern));
    return names;
}

void DrawStrips(const std::vector<std::string>& arguments) {
    if (arguments.size() < 2) throw DataError("strip takes the templates to show, then the picture to write");
    Studio studio;
    for (const std::string& request : std::span(arguments).first(arguments.size() - 1)) {
        const std::vector<std::string> halves = text::Split(request, ':');
        for (const std::string& name : Matching("template", halves[0])) {
            if (halves.size() == 1) {
                studio.AddPortrait(name);
                continue;
            }
            for (const std::string& pattern : text::Split(halves[1], ',')) {
                for (const std::string& clip : Matching("clip", pattern)) {
                    studio.AddStrip(name, Content::Load<AnimationClip>(clip));
                }
            }
        }
    }
    // The picture is written only after every request has been drawn, so a wrong name in any of
    // them leaves an earlier file as it was.
    files::Write(arguments.back(), ComposeContactSheet(studio.Cells()).ToPng());
    std::cout << studio.Cells().size() << " pictures in " << arguments.back() << '\n';
}

}  // namespace

REGISTER_BAKE_COMMAND("strip", "TEMPLATE[:CLIP,CLIP...]... OUT.png", DrawStrips);

}  // namespace gloam
