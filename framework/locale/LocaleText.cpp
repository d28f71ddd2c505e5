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

void LocaleText::OnStart()
{
    if (bInitialised || !Locale::I)
        return;
    Label = Engine::Ref<Engine::Label>(Owner().Find<Engine::Label>());
    if (!Label)
        return;
    Sid = Label->Text;
    bInitialised = true;
    Show(Locale::GetText(Sid));
}

void LocaleText::UpdateText(const Locale& InLoc)
{
    // A text that started before the language was known still shows its id: take it now.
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
