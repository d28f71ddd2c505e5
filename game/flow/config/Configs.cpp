/*
 * Loads the game's configuration object and refuses it unless it can be used. Load makes the
 * object from its template, then has Validate look for missing assets and after them for faults
 * inside the assets. The first fault ends that search, is logged, removes the object and is thrown
 * as LoadError.
 */
#include "game/flow/config/Configs.h"

#include "engine/assets/Catalogue.h"
#include "engine/core/Log.h"
#include "framework/meta/AssetRefJson.h"
#include "game/flow/config/ConfigCheck.h"

namespace Kelvarn
{

void Configs::Describe(Engine::Fields<Configs>& InFields)
{
    InFields.Add("General", &Configs::General)
        .Add("AllUnits", &Configs::AllUnits)
        .Add("InitialInventory", &Configs::InitialInventory)
        .Add("AddFightEntry", &Configs::AddFightEntry)
        .Add("UnlockCells", &Configs::UnlockCells)
        .Add("AllLevels", &Configs::AllLevels)
        .Add("Consumables", &Configs::Consumables)
        .Add("TrophyRoad", &Configs::TrophyRoad)
        .Add("BoardSize", &Configs::BoardSize);
}

Engine::Task<> Configs::Load(Engine::CancelToken InToken)
{
    const Engine::Catalogue* Assets = Engine::Catalogue::Current();
    // Faults from this index on belong to this load: with 2 recorded before, the one at index 2 is
    // the first new one.
    const std::size_t FaultsBefore = Assets ? Assets->Faults().size() : 0;
    const Engine::Ref<Engine::Object> Made =
        co_await Engine::Catalogue::Instantiate(std::string(ConfigAssetPath), {}, std::move(InToken));
    Configs* Loaded = Made ? Made->Find<Configs>() : nullptr;
    if (!Loaded)
    {
        // The first fault of the load names the file and the field; the configuration is only what it broke.
        Assets = Engine::Catalogue::Current();
        throw LoadError(Assets && Assets->Faults().size() > FaultsBefore
                            ? Assets->Faults()[FaultsBefore]
                            : fmt::format("The configuration {} cannot be made", ConfigAssetPath));
    }
    std::optional<std::string> Fault = Loaded->Validate();
    if (!Fault)
        co_return;
    Engine::Log::Error(*Fault);
    // The singleton is destroyed only when it is the object that failed, so a different one stays.
    if (Exist() && &I() == Loaded)
        Destroy(false);
    Engine::Catalogue::Drop(*Made);
    throw LoadError(*Fault);
}

std::optional<std::string> Configs::Validate() const
{
    ConfigCheck Template(ConfigAssetPath);
    const auto Named = [&Template](const auto& InAsset, std::string_view InField)
    {
        if (InAsset)
            return true;
        return Template.Fail(fmt::format("/Components/Configs/{}", InField), "no asset");
    };
    // Missing assets are ruled out first, because the checks below dereference the references.
    if (!Named(General, "General") || !Named(AllUnits, "AllUnits") || !Named(InitialInventory, "InitialInventory") ||
        !Named(AddFightEntry, "AddFightEntry") || !Named(UnlockCells, "UnlockCells") ||
        !Named(AllLevels, "AllLevels") || !Named(Consumables, "Consumables") || !Named(TrophyRoad, "TrophyRoad"))
        return Template.Fault();

    // Each asset checked from here on has a ConfigCheck of its own, so that a fault names that
    // asset's file. The units come first, since the start squads and the bosses are looked up
    // among them.
    ConfigCheck Units(AllUnits.Address());
    if (!AllUnits->Check(Units, BoardSize))
        return Units.Fault();
    ConfigCheck Start(InitialInventory.Address());
    if (!InitialInventory->Check(Start, *AllUnits, BoardSize))
        return Start.Fault();
    ConfigCheck Levels(AllLevels.Address());
    if (!AllLevels->Check(Levels, *AllUnits))
        return Levels.Fault();
    ConfigCheck Road(TrophyRoad.Address());
    if (!TrophyRoad->Check(Road))
        return Road.Fault();
    return std::nullopt;
}

} // namespace Kelvarn
