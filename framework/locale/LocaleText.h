#pragma once
// Translates the label on its object: when it is first enabled, before its first frame, the label's own text is
// taken as the text id and replaced by its translation, once Locale has been initialised; a label enabled
// earlier shows nothing until UpdateText, never its id. With bCheckForNewline every backslash followed by "N" becomes a
// line break.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine
{
class Label;
template <class T>
class Fields;
} // namespace Engine

namespace Tamblo
{
class Locale;

class LocaleText : public Engine::Component
{
public:
    std::string Sid;
    Engine::Ref<Engine::Label> Label;
    bool bInitialised = false;
    bool bCheckForNewline = false;

    static void Describe(Engine::Fields<LocaleText>& InFields);

    /// Shows the translation of Sid in InLoc, when there is a label.
    virtual void UpdateText(const Locale& InLoc);
    /// Shows InNewText as given, remembering InSid, without a lookup.
    virtual void SetText(const std::string& InNewText, const std::string& InSid);

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    void Show(const std::string& InText);
};

} // namespace Tamblo
