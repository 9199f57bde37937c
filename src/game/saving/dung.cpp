/*
 * Maps the snapshot records to their stored field names and supplies the geometry that goes with
 * them. The second hero is a nested record in memory but a set of suffixed fields beside the first
 * hero's in the stored form. Its turn is the exception: it is stored as a plain angle, which has
 * to be turned back into a rotation when that hero is split off.
 */
#include "game/saving/dung.h"

#include "platform/scene/scene.h"

namespace gloam {

REFLECT(DungRotation) {
    FIELDS(x, y, z, w);
}

REFLECT(DungTile) {
    FIELDS(x, y, z);
}

REFLECT(DungItem) {
    FIELDS(path, effects, count, quality, upgradeProgress, emptySlots, removedEffectsCount, wasCreatedInFortress);
}

REFLECT(DungObject) {
    FIELDS(position, rotation, size, path, drop, dropItem, activeAltar, wallAsParent, posInt, rotZ, szInt);
}

REFLECT(DungMob, DungObject) {
    FIELDS(lvl, hp_cur, mercenary, mobUpgrade);
}

REFLECT(DungSecretZone) {
    FIELDS(manualRoomIndex, rootPos, tiles_secret, tiles_destr, n, e, s, w);
}

REFLECT(Dung) {
    FIELDS(position, rotation, head, body, shield, weapon, shieldWeapon, art1, art2, art3, ring1, ring2, hp_cur, mp_cur,
           xp_cur, inv_mod, fullSaving, deep, score, killedMobs, usableSlots, location, locationGen, locationName,
           sceneName, petAlive, floor, floorSize, staticLocation, maxMobs, wasCleared, healingAvailable,
           teleportAvailable, bonusChestActive, deepCleared, killedMobs_upper, killedMobs_elite, killedMobs_champions,
           killedMobs_bosses, endlessDung, customTilesList, hiddenZones, perksCounter, clearProgress, passiveSkillsList,
           skillsLvlsList, oneTimeBonusesList, bonusesCountList, firstCharInvSize, hp_curExact, mp_curExact);

    // Registers a field that is reached in two steps, through `second` and then the member. The
    // given name is what the stored text holds, so changing one cuts off the records already
    // written.
    const auto second = [&](std::string_view name, auto member) { type.AddField(name, &Dung::second, member); };
    second("posSecChar", &DungHero::position);
    FIELDS(rotSecChar);
    second("headSecChar", &DungHero::head);
    second("bodySecChar", &DungHero::body);
    second("shieldSecChar", &DungHero::shield);
    second("weaponSecChar", &DungHero::weapon);
    second("shieldWeaponSecChar", &DungHero::shieldWeapon);
    second("art1SecChar", &DungHero::art1);
    second("art2SecChar", &DungHero::art2);
    second("art3SecChar", &DungHero::art3);
    second("ring1SecChar", &DungHero::ring1);
    second("ring2SecChar", &DungHero::ring2);
    second("hp_curSecChar", &DungHero::hp_cur);
    second("mp_curSecChar", &DungHero::mp_cur);
    second("xp_curSecChar", &DungHero::xp_cur);
    second("petAliveSecChar", &DungHero::petAlive);
    second("usableSlotsSecChar", &DungHero::usableSlots);
    second("bonusChestActiveSecChar", &DungHero::bonusChestActive);
    second("killedMobs2", &DungHero::killedMobs);
    second("killedMobs2_upper", &DungHero::killedMobs_upper);
    second("killedMobs2_elite", &DungHero::killedMobs_elite);
    second("killedMobs2_champions", &DungHero::killedMobs_champions);
    second("killedMobs2_bosses", &DungHero::killedMobs_bosses);
    second("hp_curExactSecChar", &DungHero::hp_curExact);
    second("mp_curExactSecChar", &DungHero::mp_curExact);
}

DungRotation DungRotation::FromAngle(float degrees) {
    // A quaternion holds half the angle: 90 degrees becomes z = w = sin 45, about 0.707. `Angle`
    // doubles it again.
    const Vec2 half = Vec2::FromAngle(degrees / 2);
    return {0, 0, half.y, half.x};
}

// Rounded to a thousandth of a degree, so that quarter turns come back exactly.
float DungRotation::Angle() const {
    return Repeat(Round(2 * Vec2(w, z).Angle() * 1000) / 1000, 360);
}

void DungObject::SetTransform(const SceneObject& object) {
    position = object.Position2D();
    rotation = DungRotation::FromAngle(object.Angle());
    size = object.LocalScale().XY();
}

Vec2i DungObject::WallCell() const {
    // Only quarter turns give a direction; any other angle counts as 0. An object at (5.5, 3.5)
    // turned by 90 looks along +y, so the point one unit behind is (5.5, 2.5) and the cell is (5,
    // 2). Turned by 37, it gives (4, 3).
    const int angle = RoundToInt(rotation.Angle());
    const Vec2 behind = position - Vec2::FromAngle(angle % 90 == 0 ? angle : 0);
    return {TruncateToInt(behind.x), TruncateToInt(behind.y)};
}

Dung Dung::CreateDungForSecondCharacter(const Dung& dung) {
    // Copies just the hero part. The fields of the run keep their defaults, and the new record has
    // no second hero of its own.
    Dung alone{dung.second};
    alone.rotation = DungRotation::FromAngle(dung.rotSecChar);
    // The copied indexes are replaced by the five zeros of a fresh record.
    alone.usableSlots = DungHero().usableSlots;
    return alone;
}

}  // namespace gloam
