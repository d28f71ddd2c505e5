/*
 * Holds the shared texts and numbers in one nested namespace per subject. The texts are
 * string_views over literals: they live as long as the program, need no allocation and compare
 * directly with ids. A call that wants a std::string has to build one, as GameInstance does for
 * the scene name. Being inline, each constant is one object for all files that include this
 * header.
 */
#pragma once
// The game's fixed strings and numbers: unit and squad ids, teams, asset addresses, save keys, item kinds,
// pool tags, advertisement placements, sound ids and the reminder texts. Saved records, content files, the
// advertisement service and analytics all use these exact texts, misspellings included; they never change.

#include <glm/vec2.hpp>

#include <string_view>

namespace Kelvarn::Constants
{

namespace Units
{
// The reinforcement consumable brings ONE and TWO.
inline constexpr std::string_view ONE = "U_ONE";
inline constexpr std::string_view TWO = "U_TWO";
inline constexpr std::string_view THREE = "U_THREE";
inline constexpr std::string_view FOUR = "U_FOUR";
inline constexpr std::string_view BOSS = "U_BOSS";
} // namespace Units

namespace FightEntries
{
// Squads have their own prefix, so a squad id does not match a unit id: "FE_ONE" is the squad,
// "U_ONE" the unit. ConsumableReinforcement takes its level from squads of ONE.
inline constexpr std::string_view ONE = "FE_ONE";
inline constexpr std::string_view TWO = "FE_TWO";
inline constexpr std::string_view THREE = "FE_THREE";
inline constexpr std::string_view FOUR = "FE_FOUR";
} // namespace FightEntries

namespace Teams
{
// The same number as TEAM_2_ID, so the player's default team is the one named "Plushy". It is a
// literal of its own and does not follow if the team ids are renumbered.
inline constexpr int PLAYER_DEFAULT_TEAM = 2;
// Differs from both team ids, so an id left at zero, as Projectile::AimTeamID is at first, names
// neither team.
inline constexpr int TEAM_NO_VALID_ID = 0;
inline constexpr int TEAM_1_ID = 1;
inline constexpr int TEAM_2_ID = 2;
inline constexpr std::string_view TEAM_1_NAME = "Plastic";
inline constexpr std::string_view TEAM_2_NAME = "Plushy";
} // namespace Teams

namespace Prefabs
{
inline constexpr std::string_view FightUnit = "Assets/_Kelvarn/Prefabs/FightUnit.prefab";
inline constexpr std::string_view EnemyPreset = "Assets/_Kelvarn/Prefabs/Levels/EnemyPreset.prefab";
// Only the start of an address: the rest of the file name and its ending must be added before
// anything can be loaded from it.
inline constexpr std::string_view ProjectilePrefix = "Assets/_Kelvarn/Prefabs/Fight/Projectiles/Projectile_";
// The two consumable templates are whole addresses, which ConsumableSpawnSomething passes on
// unchanged to be instantiated.
inline constexpr std::string_view Consumable_Heal = "Assets/_Kelvarn/Prefabs/Fight/Consumables/C_HEAL.prefab";
inline constexpr std::string_view Consumable_Explosion = "Assets/_Kelvarn/Prefabs/Fight/Consumables/C_EXPLOSION.prefab";
} // namespace Prefabs

namespace Paths
{
// Both folders end in a slash, so a file name can be appended directly.
inline constexpr std::string_view UNIT_VISUALS_FOLDER = "Assets/_Kelvarn/RUVA/Prefabs/UnitVisuals/";
inline constexpr std::string_view UI_KIT_FOLDER = "Assets/_Kelvarn/RUVA/Art/2D/UI_KIT/";
} // namespace Paths

namespace UserStats
{
inline constexpr std::string_view CombatsTotal = "CombatsTotal";
inline constexpr std::string_view CombatsWin = "CombatsWin";
} // namespace UserStats

namespace Scenes
{
inline constexpr std::string_view Loading = "Loading";
// Loaded by GameInstance::OnLoadingComplete as the last step of start-up.
inline constexpr std::string_view Game = "Game";
} // namespace Scenes

namespace SaveKeys
{
// A key cannot be derived from its constant's name: UserData is stored as "UserDataSave", and
// PlayerUnitsForFightGeneration has a small u in "Playerunits". Changing a text here would leave
// the value saved under the old key unread.
inline constexpr std::string_view UserData = "UserDataSave";
inline constexpr std::string_view LastFightRewardMultiplier = "LastFightRewardMultiplier";
inline constexpr std::string_view PrevFightLevelData = "PrevFightLevelData";
inline constexpr std::string_view PrevFightResult = "PrevFightResult";
inline constexpr std::string_view PlayerUnitsForFightGeneration = "PlayerunitsForFightGeneration";
inline constexpr std::string_view AllConsumablesAmountMultiplier = "AllConsAmountMult";
} // namespace SaveKeys

namespace Consumables
{
// The item kind, while the texts below are ids within it: using a heal removes one item of kind
// "Consumable" with id "HEAL". The same ids choose the object in ConsumableFactory, the
// configuration row and the circle's colour.
inline constexpr std::string_view ResType = "Consumable";
inline constexpr std::string_view EXPLOSION = "EXPLOSION";
inline constexpr std::string_view HEAL = "HEAL";
inline constexpr std::string_view REIFORCEMENT = "REINFORCEMENT";
} // namespace Consumables

namespace Grid
{
/// The cell that marks "no cell".
inline const glm::ivec2 NonValidPos{-99, -99};
} // namespace Grid

namespace IDS
{
inline constexpr std::string_view Unit = "Unit";
inline constexpr std::string_view FightEntry = "FightEntry";
} // namespace IDS

namespace Inv
{
inline constexpr std::string_view RES_SOFT = "SOFT";
} // namespace Inv

namespace VFX
{
// Tags do not always repeat the constant's name: FightHelp is "VFX_ExtraForce" and PlushyPoof is
// "VFX_Poof".
inline constexpr std::string_view UnitAppear = "VFX_UnitAppear";
inline constexpr std::string_view Hit = "VFX_Hit";
inline constexpr std::string_view PlushyPoof = "VFX_Poof";
inline constexpr std::string_view FightHelp = "VFX_ExtraForce";
inline constexpr std::string_view PlasticPartsBlow = "VFX_LegoPartsBlow";
} // namespace VFX

namespace ADPlacement
{
// GameInstance::ShowAD takes its placement as a std::string, so a constant from here has to be
// converted for that call.
inline constexpr std::string_view ConsumableLobby = "consumable_lobby";
inline constexpr std::string_view ConsumableCombo = "comsumable_combo";
inline constexpr std::string_view UnitLevelUpButton = "unit_lvl_up";
inline constexpr std::string_view AddBonusUnit = "unit_add_bonus";
inline constexpr std::string_view CombatRewardMultiply = "combat_reward_multiply";
inline constexpr std::string_view CombatHelpUnits = "combat_reward_help";
inline constexpr std::string_view CellUnlockButton = "cell_unlock";
inline constexpr std::string_view AddUnitButton = "unit_add_button";
inline constexpr std::string_view UnitOfferAdd = "unit_offer_add";
inline constexpr std::string_view ChangeTeam = "change_team";
} // namespace ADPlacement

namespace Sounds
{
// These fit GameInstance::PlaySound as they are, since it takes a string_view.
inline constexpr std::string_view CLICK = "Click";
inline constexpr std::string_view CollectSound = "CollectSound";
inline constexpr std::string_view NewUnit = "NewUnit";
inline constexpr std::string_view FightStart = "FightStart";
inline constexpr std::string_view NextLocation = "NextLocation";
inline constexpr std::string_view Hit = "Hit";
inline constexpr std::string_view Swoosh = "Swoosh";
inline constexpr std::string_view WinSound = "WinSound";
inline constexpr std::string_view LoseSound = "LoseSound";
inline constexpr std::string_view UIPositivePopup = "PositivePopupUI";
inline constexpr std::string_view Notification = "Notification";
inline constexpr std::string_view UseConsumREINFORCEMENT = "UseConsumREINFORCEMENT";
} // namespace Sounds

namespace LocalNotifications
{
inline constexpr std::string_view NOTIF_ID = "ruva";
// Ids to look up in the locale table, not texts to show. GameInstance lists them as title and
// description pairs by day, so a day added here reaches the reminders only when it is added to
// that list as well.
inline constexpr std::string_view Day_1_Title = "SID_NOTIF_DAY1_T";
inline constexpr std::string_view Day_1_Description = "SID_NOTIF_DAY1_D";
inline constexpr std::string_view Day_2_Title = "SID_NOTIF_DAY2_T";
inline constexpr std::string_view Day_2_Description = "SID_NOTIF_DAY2_D";
inline constexpr std::string_view Day_3_Title = "SID_NOTIF_DAY3_T";
inline constexpr std::string_view Day_3_Description = "SID_NOTIF_DAY3_D";
inline constexpr std::string_view Day_7_Title = "SID_NOTIF_DAY7_T";
inline constexpr std::string_view Day_7_Description = "SID_NOTIF_DAY7_D";
} // namespace LocalNotifications

} // namespace Kelvarn::Constants
