/*
 * Takes a hero from creation to death or ghosthood. OnCreate reads the saved attributes and
 * building levels, and OnFirstFrame builds on them with the default mana, the feats, the gear and
 * the default looks. Death then splits two ways: while the game manager still lists a living hero,
 * the fallen one becomes a ghost; otherwise its routines stop and the manager is told.
 * SetGhostState works in both directions and goes by `alive`, so that flag has to be set before
 * the call.
 */
#include "game/actors/character.h"

#include "game/actors/feedback.h"
#include "game/ai/bosses/boss_ai.h"
#include "game/base/perk.h"
#include "game/combat/debuff.h"
#include "game/coop/character_network_controller.h"
#include "game/coop/dungeon_network_manager.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/items/so_item_usable.h"
#include "game/player/key_binding.h"
#include "game/player/player_controller.h"
#include "game/player/player_input_manager.h"
#include "game/saving/achievements_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/common/scope_exit.h"
#include "platform/physics/body.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/replication/network.h"

namespace gloam {

REFLECT(Character, Creature) {
    FIELDS(charClass, weaponType, helpID, criticalChance, availablePassiveSkills, availableOneTimeBonuses);
    FIELDS(uo_ressurectChar, charLvlUpParticles, defaultPlayerMaterial, ghostPlayerMaterial, defaultPlayerColor,
           ghostPlayerColor, OnDestroyShieldParticles, ringEff_fireAuraMirrorGo, ringEff_fireAuraMirrorSound);
    FIELDS(HeadSprite, BodySprite, UpperArm_R, UpperArm_L, ForeArm_R, ForeArm_L, Hand_R, Hand_L, RightHandSprite,
           LeftHandSprite, Leg_R, Leg_L, LegLine_R, LegLine_L, _bodyParts_ArcherQuiver, _bodyParts_ArcherArrowInHand);
    FIELDS(_archerArrowSpriteDefault, HeadDefault, BodyDefault, UpperArmR_Default, UpperArmL_Default, RightHandDefault,
           LeftHandDefault);
}

namespace {

using enum InventorySize;
// By the level of the boat.
constexpr std::array kBagSizes{small, middle, large, veryLarge, giant, giant, giant};
constexpr float kArmorPerBuildingLevel = 1.5f;
constexpr float kGainPerBuildingLevel = 0.03f;
// Compared with a squared distance, so the hero has arrived at about 2.24 units from the host.
constexpr float kNearHostSqrDistance = 5;

// Level 0 leaves a stat as it is; level 5 gives 1 + 0.03 * 5 = 1.15.
float BuildingFactor(std::string_view key) {
    return 1 + kGainPerBuildingLevel * FileBasedPrefs::GetInt(key);
}

bool SharesScreen() {
    return KeyBinding::Instance && KeyBinding::Instance->IsSplitScreen();
}

// A boss that was after the fallen hero turns to a living one.
void DistractBoss(Ref<SceneObject> fallen) {
    const Ref<BossAI> boss = BossAI::InstanceOnFloor;
    if (!boss || boss->_target != fallen) return;
    // Cleared before the search, so that the check after it tells whether OverlapTargets found
    // somebody. The list of living heroes is only the fallback, and the last active one in it
    // wins.
    boss->_target = {};
    boss->OverlapTargets(false);
    if (boss->_target) return;
    for (const Ref<Character>& survivor : GameManager::Instance->Players_Alived()) {
        if (survivor->Owner()->ActiveInHierarchy()) boss->_target = survivor->Owner();
    }
}

}  // namespace

void Character::OnCreate() {
    ctrl = GetComponent<Controller>();
    LoadBaseProgress();
    UpdateXPmax();
    feedback::Show(uo_ressurectChar, SharesScreen() && !Network::IsConnected());
}

void Character::LoadBaseProgress() {
    const int boat = FileBasedPrefs::GetInt("bld_boat");
    // Levels 0 to 6 have an entry. Any other level gets the small bag, not the nearest size.
    invSize = HasIndex(kBagSizes, boat) ? kBagSizes[boat] : small;
    usablesSize = std::max(FileBasedPrefs::GetInt("bld_pockets"), 0);
    // Sized only while empty, so slots that already exist keep their contents.
    if (usables.empty()) usables.resize(usablesSize);

    const std::string className = EnumName(charClass);
    _attEndurance = FileBasedPrefs::GetInt(className + "_endurance");
    _attStrength = FileBasedPrefs::GetInt(className + "_strength");
    _attAgility = FileBasedPrefs::GetInt(className + "_agility");
    _attIntelegence = FileBasedPrefs::GetInt(className + "_intelegence");
    lvl = FileBasedPrefs::GetInt(Format("curPoints{0}", charClass));

    // Armour gains a flat 1.5 per level, while health, mana and damage are multiplied. All four
    // build on the present values, so this must run once per hero: a second run would add the
    // bonuses again.
    armorMod += kArmorPerBuildingLevel * FileBasedPrefs::GetInt("bld_defence");
    hpMax *= BuildingFactor("bld_hsptl");
    stMax *= BuildingFactor("bld_crit");
    // Keeps the damage from before the building factor: at level 2 a base of 10 stays 10 here,
    // while attackDamage becomes 10.6.
    defAttackDamage = attackDamage;
    attackDamage *= BuildingFactor("bld_fght");
}

void Character::OnFirstFrame() {
    Creature::OnFirstFrame();
    defaultMP = ST_max();
    if (NetConfirm()) {
        // By the hero's own class: on a shared screen the chosen hero ("curChar") is the first player's.
        realLvl = FileBasedPrefs::GetInt(Format("realLvl_{0}", charClass));
        // Comes before LoadItems, so the feats are judged without the gear that is loaded here,
        // but after realLvl is read, which three of them need.
        ReportAchievements();
        if (FullHP) LoadItems(true);
    }
    EquipCheckDefaults();
    // Comes last, so that the network partner updates its stats from a hero who already has the
    // loaded gear.
    if (Network::IsConnected() && NetConfirm() && NetEntityCharacter()) NetEntityCharacter()->UpdateCharacterStats();
}

void Character::ReportAchievements() const {
    const std::pair<const char*, bool> feats[] = {
        {"ach_health_200", HP_max() >= 200}, {"ach_mana_200", ST_max() >= 200}, {"ach_damage_200", attackDamage >= 200},
        {"ach_level_50", realLvl >= 50},     {"ach_level_100", realLvl >= 100}, {"ach_level_200", realLvl >= 200},
    };
    // The thresholds do not exclude each other: a real level of 120 sends both the feat for 50 and
    // the one for 100.
    for (const auto& [id, reached] : feats) {
        if (reached) AchievementsManager::SendAchievement(id);
    }
}

// Overwrites what LoadBaseProgress worked out. Damage and defence are taken as final, with no
// building bonus added on top.
void Character::InitializeStats(int endurance, int strength, int agility, int intelligence, int level, float health,
                                float mana, float damage, float defence) {
    _attEndurance = endurance;
    _attStrength = strength;
    _attAgility = agility;
    _attIntelegence = intelligence;
    lvl = level;
    SetBaseStats(health, mana);
    attackDamage = damage;
    armorMod = defence;
}

Ref<CharacterNetworkController> Character::NetEntityCharacter() const {
    // Looked up on first need and then remembered. An empty result is not final: the next call
    // searches again, so a partner added later is still found.
    if (!netCharacter_) netCharacter_ = GetComponent<CharacterNetworkController>();
    return netCharacter_;
}

Ref<PlayerController> Character::Player() const {
    // `ctrl` is filled in OnCreate; until then the component is looked up directly.
    return ctrl ? ctrl.As<PlayerController>() : GetComponent<PlayerController>();
}

int Character::PlayerID() const {
    const Ref<PlayerController> player = Player();
    return player ? player->playerID : 0;
}

void Character::AddHP(float value) {
    feedback::SpawnFor(1, ctrl->healParticles, feedback::InFrontOf(Position()));
    Creature::AddHP(value);
    feedback::PlayAt(WizHealSound, Position2D());
}

void Character::AddMP(float value, bool showPopup) {
    SetST_cur(ST + value);
    if (!showPopup) return;
    feedback::PeerPopup(Position2D(), Format("+{0}MP", value), colors::kCyan);
    feedback::Popup(Position2D(), Format("+{0}{1}", value, Localization::Get("UI/Words/PopupMP")), colors::kCyan);
}

void Character::CheckControlled(Ref<AIController> monster) {
    // News about any other monster must not end the control of the present one.
    if (ctrl->controlledMob != monster) return;
    ctrl->controlledMob = {};
    RemoveEffect(BuffTypes::Control);
}

void Character::ChangeFaction(c::Factions newFaction) {
    faction = newFaction;
    if (Player() && Player()->HasPets()) Player()->ChangePetsFaction(newFaction);
}

void Character::Death() {
    // Online the death of a ghost follows the fall of the party's last hero on another peer.
    const auto partner = NetEntityCharacter();
    // Read before LeaveParty calls ChangeDiedState(true), or a fresh fall would look like an old
    // one. Without a partner, or on a peer that does not own it, the fall counts as new.
    const bool fellNow = !partner || !partner->IsOwner() || !partner->State().Died();
    // Has to precede BecomeGhost, because SetGhostState picks the material, colour and layer by
    // this flag.
    alive = false;
    Immortal = false;
    ctrl->EndHeldSkills();
    if (Network::IsConnected() || SharesScreen()) LeaveParty();

    const Ref<GameManager> manager = GameManager::Instance;
    if (manager && !manager->Players_Alived().empty()) {
        BecomeGhost();
    } else {
        StopAllRoutines();
        if (manager) manager->CharacterDeath(this, fellNow);
    }
    CreateBlood(true);
    LeaveRemains();
    feedback::PlayAt(DeathSound, Position2D());
}

// Stopping the vote also takes back this peer's readiness for the next floor.
void Character::LeaveParty() {
    if (const auto partner = NetEntityCharacter()) partner->ChangeDiedState(true);
    if (DungeonNetworkManager::Instance) DungeonNetworkManager::Instance->StopNextFloor();
}

void Character::BecomeGhost() {
    // Takes back the progress towards the next level, including what is still flowing in: 40.5 in
    // the bar and 10.2 on the way give AddXP(-50). Zeroing both fields afterwards drops the
    // fraction too.
    if (xp_cur > 0 || xp_mod > 0) AddXP(-TruncateToInt(xp_cur + xp_mod), true, Entity());
    xp_cur = xp_mod = 0;
    if (const Ref<PlayerInputManager> input = PIM()) input->spdAtck = input->strAtck = false;
    DistractBoss(Owner());

    constexpr const char* kTerm = "UI/Words/PlayerGhost";
    feedback::WorldPopup(Position2D(), Localization::Get(kTerm), colors::kMagenta);
    // Peers are sent the term itself, not this player's translation of it.
    feedback::PeerPopup(Position2D(), kTerm, colors::kMagenta);
    SetGhostState();
    GameManager::Instance->ResetTargets(Owner());
}

bool Character::IsGhost() const {
    // The layer is the only mark of a ghost, so this answers true only once SetGhostState has run,
    // not as soon as `alive` is cleared.
    return Owner()->Layer() == Layers::ByName("CharacterGhost");
}

// A ghost's effects do not count down, so a stun or a slow would hold it until it is raised.
void Character::ShedAilments() {
    // Walks a copy, since RemoveEffect may change buffsList during the loop. Permanent debuffs
    // stay.
    for (const Shared<IEffect>& held : std::vector(buffsList)) {
        if (held.As<Debuff>() && !held->IsPermanent()) RemoveEffect(held);
    }
}

void Character::SetGhostState() {
    if (!alive) {
        ctrl->EndHeldSkills();
        ShedAilments();
    }
    for (const Ref<SpriteRenderer>& sprite : customBodySprites) {
        if (sprite) sprite->material = alive ? defaultPlayerMaterial : ghostPlayerMaterial;
    }
    PaintBody(alive ? defaultPlayerColor : ghostPlayerColor);
    HideOffHandIfAway();
    Owner()->SetLayer(Layers::ByName(alive ? "Character" : "CharacterGhost"));
}

void Character::WaitHost(Ref<SceneObject> host) {
    // The earlier wait ends first. If its scope exit ran after the new wait had begun, it would
    // put the body back into the world too soon.
    hostWait_.Stop();
    hostWait_ = Start(WaitForHost(host));
}

// Keeps the hero out of the physical world until it has arrived beside the host.
Routine Character::WaitForHost(Ref<SceneObject> host) {
    const Ref<gloam::Body> body = GetComponent<gloam::Body>();
    body->simulated = false;
    body->SetKinematic(true);
    // Runs however the routine ends: on arrival, when the host disappears, or when the routine is
    // destroyed midway. By then the hero's body may be gone as well, hence the check.
    const ScopeExit arrive([body] {
        if (!body) return;
        body->simulated = true;
        body->SetKinematic(false);
    });
    while (host && SqrDistance(host->Position(), Position()) > kNearHostSqrDistance) co_await PhysicsStep();
}

}  // namespace gloam
