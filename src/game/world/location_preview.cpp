/*
 * Fills a tile with an icon and a short text, either a range of floors or a modifier's bonus in
 * percent. It also supplies FloorText, the worded form of a single floor, which the location rows
 * use too.
 */
#include "game/world/location_preview.h"

#include "game/core/texts.h"
#include "game/world/tower_mod.h"
#include "platform/render/sprite.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(LocationPreview, Component) {
    FIELDS(locationIcon, floorText, floorTextBG);
}

namespace {

// 1 to 99 gives an empty text, 3 to 99 "3+", 4 to 4 "4", 1 to 5 "5-" and 2 to 5 "2-5". The open
// end is tested first, so 99 to 99 gives "99+".
std::string FloorsText(int first, int last) {
    if (last == LocationPreview::kLastFloor && first >= 1) return first == 1 ? "" : Format("{0}+", first);
    if (first == last) return ToText(first);
    if (first == 1) return Format("{0}-", last);
    return first > 1 && last < LocationPreview::kLastFloor ? Format("{0}-{1}", first, last) : ToText(first);
}

}  // namespace

std::string FloorText(int floor) {
    const int digit = floor % 10;
    // Endings 1 to 3 have their own terms, except in the teens: 22 takes "rd2", but 12 and 112
    // take the common "rd".
    const bool ownEnding = digit >= 1 && digit <= 3 && floor % 100 / 10 != 1;
    return Format("{0}{1} {2}", floor, Localize(ownEnding ? Format("UI/Words/rd{0}", digit) : "UI/Words/rd"),
                  Localize("UI/Words/floor"));
}

void LocationPreview::Initialize(int startFloor, int endFloor, Shared<Sprite> icon) {
    locationIcon->sprite = icon;
    // The icon is already set by now, so a tile without floors loses only the text's parent
    // object.
    if (startFloor == kNoFloor && endFloor == kNoFloor) return floorText->Owner()->Parent()->SetActive(false);
    // Hidden for 1 to 99, the range whose text is empty.
    floorTextBG->SetActive(startFloor != 1 || endFloor != kLastFloor);
    floorText->SetText(FloorsText(startFloor, endFloor));
}

void LocationPreview::InitializeAsMod(Shared<TowerMod> mod, bool showScore) {
    InitializeAsMod(ToText(mod->modScoreValue), mod->modIcon, showScore);
}

void LocationPreview::InitializeAsMod(const std::string& modScoreValue, Shared<Sprite> modIcon, bool showScore) {
    floorTextBG->SetActive(showScore);
    if (showScore) floorText->SetText(Format("<color=orange><size=12>+{0}%</size></color>", modScoreValue));
    locationIcon->sprite = modIcon;
}

}  // namespace gloam
