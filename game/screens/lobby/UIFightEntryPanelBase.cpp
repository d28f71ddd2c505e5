/*
 * Opens and closes a panel over a fading overlay and builds the squad that stands in it. Init must
 * run first: it saves the overlay's colour and the parent's rotation, which later showings bring
 * back, and then hides the panel. Show stores the id and level and runs OnShowRoutine, which
 * activates the object and calls LoadUnitVisual to swap the squads and start CheerTask. Hiding
 * deactivates the object only in OnHidden, once the overlay has faded.
 */
#include "game/screens/lobby/UIFightEntryPanelBase.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Catalogue.h"
#include "engine/async/Scheduler.h"
#include "engine/core/JsonFields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "framework/pool/PoolExtensionMethods.h"
#include "framework/ui/UIShowHideElement.h"
#include "game/board/FightEntry.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/config/Configs.h"
#include "game/flow/state/TheGameMode.h"
#include "game/flow/unit/FightUnit.h"
#include "game/flow/unit/FightUnitVisual.h"
#include "game/screens/PanelFade.h"

#include <vector>

namespace Kelvarn
{
namespace
{
constexpr glm::vec4 Clear{0.0f, 0.0f, 0.0f, 0.0f};
} // namespace

void UIFightEntryPanelBase::Describe(Engine::Fields<UIFightEntryPanelBase>& InFields)
{
    InFields.Add("BGOverlay", &UIFightEntryPanelBase::BGOverlay)
        .Add("MainPanel", &UIFightEntryPanelBase::MainPanel)
        .Add("UnitParent", &UIFightEntryPanelBase::UnitParent)
        .Add("m_entryPrefab", &UIFightEntryPanelBase::m_entryPrefab);
}

void UIFightEntryPanelBase::Init()
{
    // Both scene values are read before OnHideRoutine, which begins to fade the overlay; read
    // later, the saved colour could already be partly or fully transparent.
    if (const Engine::Object* Parent = UnitParent.Get())
        UnitParentInitialRotation = Parent->LocalRotation;
    if (const Engine::Image* Overlay = BGOverlay.Get())
        BGOverlayColor = Overlay->Color;
    OnHideRoutine();
}

void UIFightEntryPanelBase::Show(const std::string& InFightEntryID, int InFightEntryLevel)
{
    // The object stays active until the fade out ends, so a Show within that quarter of a second
    // after Hide is ignored as well.
    if (Owner().IsActiveSelf())
        return;
    m_entryId = InFightEntryID;
    m_entryLvl = InFightEntryLevel;
    OnShowRoutine();
}

void UIFightEntryPanelBase::Hide()
{
    OnHideRoutine();
}

void UIFightEntryPanelBase::OnShowRoutine()
{
    // Cleared before the object becomes active, so the panel does not appear with its overlay
    // already coloured and the fade has its full range.
    if (Engine::Image* Overlay = BGOverlay.Get())
        Overlay->Color = Clear;
    Owner().SetActive(true);
    Engine::Tween::Color(BGOverlay, BGOverlayColor, FadeSeconds);
    if (Tamblo::UIShowHideElement* Body = MainPanel.Get())
        Body->Show(false);
    LoadUnitVisual(m_entryId, m_entryLvl);
}

void UIFightEntryPanelBase::OnHideRoutine()
{
    if (Tamblo::UIShowHideElement* Body = MainPanel.Get())
        Body->Hide(false);
    FadeBackgroundThen(BGOverlay, Clear, FadeSeconds, *this, &UIFightEntryPanelBase::OnHidden);
}

void UIFightEntryPanelBase::ToggleButton(Engine::Button* InButton, bool bInShow)
{
    // A null button, or one whose object lacks the element, is left as it is.
    Tamblo::UIShowHideElement* Element = InButton ? InButton->Owner().Find<Tamblo::UIShowHideElement>() : nullptr;
    if (!Element)
        return;
    if (bInShow)
        Element->Show(false);
    else
        Element->Hide(false);
}

void UIFightEntryPanelBase::LoadUnitVisual(const std::string& InFightEntryID, int InLevel)
{
    Engine::Catalogue* Assets = Engine::Catalogue::Current();
    Engine::Object* Made = Assets ? Assets->InstantiateNow(m_entryPrefab, nullptr) : nullptr;
    FightEntry* Squad = Made ? Made->Find<FightEntry>() : nullptr;
    Engine::Object* Parent = UnitParent.Get();
    // Tested before the old squad is removed: if the new one cannot be built or has no place to
    // stand, it is discarded and the previous squad stays.
    if (!Squad || !Parent)
    {
        if (Made)
            Tamblo::CustomDestroy(Engine::Ref<Engine::Object>(Made));
        return;
    }
    // The squad shown before goes; the copy of the list is needed because going changes it.
    const std::vector<Engine::Object*> Previous = Parent->Children();
    for (Engine::Object* Child : Previous)
        Tamblo::CustomDestroy(Engine::Ref<Engine::Object>(Child));
    const AllUnitsConfig* Catalogue = Configs::Exist() ? Configs::I().AllUnits.Get() : nullptr;
    Squad->Refresh(Catalogue ? Catalogue->CopyFightEntry(InFightEntryID, InLevel) : nullptr,
                   KelvarnStatics::PlayerTeamID());
    // The new squad was made without a parent and joins only now; had it joined earlier, it would
    // have been among the children destroyed above.
    Made->SetParent(Parent, false);
    KelvarnStatics::DODefaultPunchScale(Engine::Ref<Engine::Object>(Made));
    // Drops any turn the parent was given since the last showing.
    Parent->LocalRotation = UnitParentInitialRotation;
    static_cast<void>(CheerTask(Engine::Ref<Engine::Object>(Made)));
}

Engine::Task<> UIFightEntryPanelBase::CheerTask(Engine::Ref<Engine::Object> InSquad)
{
    const FightEntry* Squad = InSquad ? InSquad->Find<FightEntry>() : nullptr;
    if (!Squad)
        co_return;
    // The squad may be destroyed while this task waits, so the list is copied; a unit that has
    // gone by its turn is then found null and skipped.
    const std::vector<Engine::Ref<FightUnit>> Units = Squad->Units;
    const Engine::CancelToken Token = TheGameMode::GetCancellationToken();
    for (const Engine::Ref<FightUnit>& Unit : Units)
    {
        // The wait comes before each unit, the first included: three units cheer at about 0.25,
        // 0.5 and 0.75 seconds.
        co_await Engine::Delay(CheerStepSeconds, Token);
        // A look still loading misses its turn and stays idle.
        const FightUnitVisual* Look = Unit ? Unit->Visual() : nullptr;
        if (Engine::Animator* Anim = Look ? Look->MyAnim.Get() : nullptr)
            Anim->SetInteger(Look->AnimKey_CurrentState, static_cast<int>(FightUnit::EState::WIN));
    }
}

} // namespace Kelvarn
