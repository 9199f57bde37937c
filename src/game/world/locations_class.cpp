/*
 * Draws one card of the world map from stored progress. Texts come from custom terms or, failing
 * those, from the location's name. Init first puts the card in its plain state, then adds a
 * caption to opened endless and boss cards, and a progress bar where an endless run is kept.
 */
#include "game/world/locations_class.h"

#include "game/core/texts.h"
#include "game/ui/menu_tools.h"
#include "game/world/card_progress.h"
#include "platform/render/sprite.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(LocationsClass, Component) {
    FIELDS(location, customTitleLocalization, customDescriptionLocalization, icon, iconImage, clearProgress, textRoot,
           textObj, Endless, BossArena, bossCustomString);
}

namespace {

constexpr float kLeastVisibleFill = 0.1f;

// An empty custom term means that the card uses the term built from its location.
std::string TextOf(const LocalizedString& custom, const std::string& usualTerm) {
    return Localize(custom.term.empty() ? usualTerm : custom.term);
}

}  // namespace

std::string LocationsClass::Name() const {
    return TextOf(customTitleLocalization, "Locations/Titles/" + EnumName(location));
}

std::string LocationsClass::Description() const {
    return TextOf(customDescriptionLocalization, "Locations/Descriptions/" + EnumName(location));
}

std::string LocationsClass::Price() const {
    return Endless ? Localize("UI/Words/EndlessDungeon") : "";
}

bool LocationsClass::Opened() const {
    // The two forms have separate keys: the catacombs use "catacombs" for the story and
    // "catacombsEndless" for endless play, where a record above 0 opens the card.
    return (Endless ? Record() : FileBasedPrefs::GetInt(EnumName(location))) > 0;
}

int LocationsClass::Record() const {
    return FileBasedPrefs::GetInt(EnumName(location) + "Endless");
}

int LocationsClass::BossLevel() const {
    return BossArena ? FileBasedPrefs::GetInt(bossCustomString) : 0;
}

void LocationsClass::Init(int indexInWorldManager) {
    iconImage->color = menu::Grey(0.8f, 0.8f);
    if (icon) iconImage->sprite = icon;
    // The bar starts hidden and only ShowKeptRun brings it back, so the early return below leaves
    // no bar.
    clearProgress->Owner()->Parent()->SetActive(false);
    GetComponent<Image>()->color = menu::Grey(0.37f);
    if (!Opened() || !(Endless || BossArena)) return;

    myText = Instantiate(textObj, textRoot);
    // The label is made under textRoot and not under the card, so the card's offset is added to
    // place it at the card.
    myText->Box()->offset += GetComponent<Widget>()->offset;
    myText->SetText(Caption(indexInWorldManager));
    const CardProgress progress = CardProgress::OfFirstHero(indexInWorldManager);
    if (Endless && progress.HasKeptRun()) ShowKeptRun(progress.Cleared());
}

std::string LocationsClass::Caption(int card) const {
    // A boss at level 0 or 1 gets no number; level 2 is the first to be shown.
    if (!Endless) return BossLevel() > 1 ? ToText(BossLevel()) : "";
    const CardProgress progress = CardProgress::OfFirstHero(card);
    if (!progress.HasKeptRun()) return ToText(Record());
    // The floor of the kept run stands in orange above the record.
    return Format("<color=orange>{0}</color>\n\n{1}", progress.KeptFloor(), Record());
}

// A bar that is only begun, or all but done, must not look empty or full.
void LocationsClass::ShowKeptRun(int cleared) {
    const DepthScale scale = DepthScale::For(Record());
    const float fill = cleared / scale.floors;
    clearProgress->Owner()->Parent()->SetActive(true);
    clearProgress->color = scale.color;
    // A fill of 0.03 is drawn as 0.1 and one of 0.97 as 0.9, while exactly 0 and exactly 1 pass
    // unchanged.
    clearProgress->fillAmount = fill > 0 && fill < 1 ? Clamp(fill, kLeastVisibleFill, 1 - kLeastVisibleFill) : fill;
}

}  // namespace gloam
