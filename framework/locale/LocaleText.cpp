#include "framework/locale/LocaleText.h"

#include "engine/core/JsonFields.h"
#include "engine/ui/Label.h"
#include "framework/locale/Locale.h"

namespace Tamblo
{
namespace
{
std::string WithLineBreaks(const std::string& InText)
{
    std::string Out;
    Out.reserve(InText.size());
    for (std::size_t I = 0; I < InText.size(); ++I)
    {
        if (InText[I] == '\\' && I + 1 < InText.size() && InText[I + 1] == 'N')
        {
            Out += '\n';
            ++I;
            continue;
        }
        Out += InText[I];
    }
    return Out;
}
} // namespace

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
    Label->Text = bCheckForNewline ? WithLineBreaks(InText) : InText;
}

} // namespace Tamblo
