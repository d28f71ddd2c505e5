#pragma once
// The framework's fixed strings: preference keys, languages, item kinds and the pool tags of its effects.
// Stored data and content files use these texts; they never change.

#include <string_view>

namespace Tamblo::Constants
{

namespace UserPrefKeys
{
/// The per-install part of the record key.
inline constexpr std::string_view UserEKey = "AV020XMAS";
inline constexpr std::string_view Lang = "Lang";
inline constexpr std::string_view VisitedTime = "VisitedTime";
inline constexpr std::string_view LastActiveTime = "LastActiveTime";
inline constexpr std::string_view User = "USER_PROFILE";
} // namespace UserPrefKeys

/// The languages, as stored under "Lang"; NUM is their count.
enum class Lang
{
    en = 0,
    ru = 1,
    NUM = 2
};

namespace ItemTypes
{
inline constexpr std::string_view LootBox = "LootBox";
inline constexpr std::string_view Resource = "Resource";
} // namespace ItemTypes

namespace VFX
{
inline constexpr std::string_view SoftVFX = "UIResVFX";
inline constexpr std::string_view SoftVFXBunch = "UIResVFXBunch";
} // namespace VFX

} // namespace Tamblo::Constants
