/*
 * Turns an item into one line of text and back. Write chooses the form by the item's class. Read
 * copies the item that the path names and then lays the stored values over that copy, so whatever
 * the text lacks keeps the value from the content. Pieces fetched through Piece and Number are
 * required and throw DataError, while counters that do not parse are passed over.
 */
#include "game/economy/chest_item_string.h"

#include "game/economy/gear_effects.h"
#include "game/items/item_effect.h"
#include "game/items/item_kinds.h"
#include "platform/common/text.h"

namespace gloam::chest_item_string {
namespace {

using Pieces = std::vector<std::string>;

// Piece 0 is the path.
constexpr int kKindPiece = 1, kNumberPiece = 2, kFirstEffectPiece = 3;
constexpr int kCounters = 3;
// Far beyond anything that play gives; screens draw, and takes hand out, one by one.
constexpr int kLargestCount = 1000;
constexpr int kLargestCounter = 100;

const std::string& Piece(const Pieces& pieces, int index) {
    if (!HasIndex(pieces, index)) throw DataError("too few pieces");
    return pieces[index];
}

int Number(const std::string& piece) {
    if (const std::optional<int> number = ParseInt(piece)) return *number;
    throw DataError(Format("'{0}' is not a number", piece));
}

// Without a level an unknown path gives no effect, but with one it is an error. The level goes on
// a copy, because the loaded definition would otherwise change for every ring that uses it. Levels
// outside the range are clamped, and a text without one keeps the definition's level.
Shared<ItemEffect> ReadRingEffect(const std::string& piece) {
    const Pieces parts = text::Split(piece, '~');
    const auto definition = Content::Load<ItemEffectArtifact>(parts.front());
    if (!definition && Count(parts) > 1) throw DataError(Format("'{0}' is no effect of a ring", piece));
    if (!definition) return {};
    const Shared<ItemEffectArtifact> own = definition->Copy();
    if (const auto level = ParseInt(parts.back())) own->customLvl = Clamp(*level, 0, ItemEffectArtifact::kTopLevel);
    return own;
}

void ReadQualityAndEffects(const Shared<SO_ItemEquip>& gear, const Pieces& pieces) {
    const auto quality = static_cast<Qualities>(Number(Piece(pieces, kNumberPiece)));
    // The cast accepts any number, so it is checked before the gear is changed.
    if (!Contains(EnumValues<Qualities>(), quality)) throw DataError("no such quality");
    gear->useRandomQuality = false;
    gear->ChangeQuality(quality, false, true);

    // Every effect piece is read: a legendary piece with two enchantments of its own carries six, and a reader
    // that stopped earlier would strip what the writer stored.
    gear_effects::List effects;
    for (int index = kFirstEffectPiece; index < Count(pieces); ++index) {
        const std::string& piece = pieces[index];
        // Write ends each effect with a colon, which leaves an empty last piece: "P:e:2:A:" has
        // one effect, not two.
        if (!piece.empty())
            effects.push_back(gear.As<SO_ItemRing>() ? ReadRingEffect(piece) : Content::Load<ItemEffect>(piece));
    }
    gear_effects::Assign(gear, effects);
}

void ReadCounters(SO_ItemEquip& gear, const Pieces& pieces) {
    if (Count(pieces) < kCounters) return;
    const std::array counters{&gear.upgradeProgress, &gear.emptySlotsCount, &gear.removedEffectsCount};
    for (int index = 0; index < kCounters; ++index) {
        // A stored 250 becomes 100 and -4 becomes 0.
        if (const auto value = ParseInt(pieces[index])) *counters[index] = Clamp(*value, 0, kLargestCounter);
    }
    if (const auto fromBase = ParseInt(Piece(pieces, kCounters))) gear.wasCreatedInFortress = *fromBase == 1;
}

}  // namespace

// The item must exist; SaveItem writes an empty text for none. Gear at path P of quality 2 without
// effects, with progress 3, one empty slot, nothing removed and made in the fortress, gives
// "P:e:2:|3:1:0:1".
std::string Write(const Shared<SO_Item>& item) {
    const std::string& path = item->savingObjectPath;
    if (const auto gear = item.As<SO_ItemEquip>()) {
        std::string effects;
        for (const Shared<ItemEffect>& effect : gear->CurrentEffects()) effects += effect->StoredName() + ":";
        return Format("{0}:e:{1}:{2}|{3}:{4}:{5}:{6}", path, gear->Quality, effects, gear->upgradeProgress,
                      gear->emptySlotsCount, gear->removedEffectsCount, gear->wasCreatedInFortress ? 1 : 0);
    }
    if (const auto usable = item.As<SO_ItemUsable>()) return Format("{0}:u:{1}", path, usable->count);
    return path + (item.As<SO_ItemTrash>() ? ":t:" : ":x:");
}

Shared<SO_Item> Read(std::string_view stored) {
    if (stored.empty()) return {};
    const Pieces parts = text::Split(stored, '|');
    const Pieces pieces = text::Split(parts.front(), ':');
    // The loaded item is shared content, so the stored values go into a copy.
    Shared<SO_Item> item = CopyOf(Content::Load<SO_Item>(pieces.front()));
    if (!item) return {};

    const std::string& kind = Piece(pieces, kKindPiece);
    if (kind == "u") {
        const int count = Number(Piece(pieces, kNumberPiece));
        // A negative count is ignored and leaves the copy's own, while 5000 is cut to 1000.
        if (const auto usable = item.As<SO_ItemUsable>(); usable && count >= 0)
            usable->count = std::min(count, kLargestCount);
    }
    if (const auto gear = item.As<SO_ItemEquip>()) {
        if (kind == "e") ReadQualityAndEffects(gear, pieces);
        gear->NormalizeEffects();
        // The counters come last, so the stored numbers stand over anything the steps before have
        // set.
        if (Count(parts) > 1) ReadCounters(*gear, text::Split(parts[1], ':'));
    }
    return item;
}

}  // namespace gloam::chest_item_string
