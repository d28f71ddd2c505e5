#include "framework/locale/LocaleText.h"

#include "engine/core/JsonFields.h"
#include "engine/ui/Label.h"
#include "framework/core/ExtensionMethods.h"
#include "framework/locale/Locale.h"

namespace Tamblo
{
void LocaleText::Describe(Engine::Fields<LocaleText>& InFields)
{
    InFields.Add("bCheckForNewline", &LocaleText::bCheckForNewline);
}

void LocaleText::OnEnable()
{
    // Already at its enabling, so that a panel shown in the middle of a frame is never drawn with its id.
    if (bInitialised)
        return;
    if (!Label)
    {
        Label = Engine::Ref<Engine::Label>(Owner().Find<Engine::Label>());
        if (!Label)
            return;
        Sid = Label->Text;
    }
    // Before the language is known the label shows nothing rather than its id, until UpdateText.
    if (Locale::I)
        Show(Locale::GetText(Sid));
    else
        Label->Text.clear();
}

void LocaleText::OnStart()
{
    if (bInitialised || !Label || !Locale::I)
        return;
    bInitialised = true;
    Show(Locale::GetText(Sid));
}

void LocaleText::UpdateText(const Locale& InLoc)
{
    // A text that started before the language was known waits with its id: take it now.
    if (!Label)
    {
        Label = Engine::Ref<Engine::Label>(Owner().Find<Engine::Label>());
        if (Label && Sid.empty())
            Sid = Label->Text;
    }
    if (Label)
        Show(InLoc.Get(Sid));
}

void LocaleText::SetText(const std::string& InNewText, const std::string& InSid)
{
    Sid = InSid;
    bInitialised = true;
    if (!Label)
        Label = Engine::Ref<Engine::Label>(Owner().Find<Engine::Label>());
    if (Label)
        Show(InNewText);
}

void LocaleText::Show(const std::string& InText)
{
    Label->Text = bCheckForNewline ? ExtensionMethods::WithLineBreaks(InText, 'N') : InText;
}

} // namespace Tamblo
