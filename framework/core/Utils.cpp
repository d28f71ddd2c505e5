/*
 * Implements the number, text and device helpers. Opening one of the fixed pages takes its address
 * from the settings, checks the scheme, then asks the running world's shell service to open it. A
 * step that fails ends the call with a log line, and the caller gets no result to test. The world
 * is looked up on each call, so nothing here holds on to a service.
 */
#include "framework/core/Utils.h"

#include "engine/assets/Catalogue.h"
#include "engine/core/Log.h"
#include "engine/device/System.h"
#include "engine/scene/World.h"
#include "framework/core/ExtensionMethods.h"
#include "framework/core/Settings.h"

#include <algorithm>
#include <cctype>

namespace Tamblo::Utils
{
namespace
{
bool StartsWithNoCase(std::string_view InText, std::string_view InPrefix)
{
    // The size test must come first, because equal reads as many characters of InText as the
    // prefix has. Only InText is lowered, so InPrefix must already be in lower case. The cast
    // matters because tolower is undefined for negative char values.
    return InText.size() >= InPrefix.size() &&
           std::equal(InPrefix.begin(), InPrefix.end(), InText.begin(),
                      [](char InLower, char InChar)
                      { return std::tolower(static_cast<unsigned char>(InChar)) == InLower; });
}

bool IsWebAddress(std::string_view InUrl)
{
    for (const std::string_view Scheme : {std::string_view("http://"), std::string_view("https://")})
        if (StartsWithNoCase(InUrl, Scheme) && InUrl.size() > Scheme.size())
            return true;
    return false;
}
} // namespace

std::string RemoveAllWhitespacesAndNewLines(std::string_view InText)
{
    return ExtensionMethods::RemoveNewLinesAndSpaces(InText);
}

std::optional<std::u16string> XorEncryption(std::u16string_view InEncryptMe, int InKey)
{
    if (InEncryptMe.empty())
        return std::nullopt;
    // Applying the same key twice restores the text. A key of 0x10041 masks with 0x0041, the same
    // as key 0x41.
    const auto Mask = static_cast<char16_t>(static_cast<unsigned>(InKey) & 0xFFFFu);
    std::u16string Out(InEncryptMe);
    for (char16_t& C : Out)
        C = static_cast<char16_t>(C ^ Mask);
    return Out;
}

bool InRange(int InValue, int InMinInclusive, int InMaxInclusive)
{
    return InMinInclusive <= InValue && InValue <= InMaxInclusive;
}

float Remap(float InValue, float InAOld, float InBOld, float InANew, float InBNew)
{
    // Value 5 from [0, 10] onto [100, 200] gives 150. Equal old bounds divide by zero, so the
    // result is infinite or NaN.
    return (InValue - InAOld) / (InBOld - InAOld) * (InBNew - InANew) + InANew;
}

float Remap(float InValue, const glm::vec2& InFrom, const glm::vec2& InTo, bool bInClamped)
{
    // Value 15 from (0, 10) onto (0, 1) maps to 1.5, which clamping brings back to 1.
    const float Mapped = InTo.x + (InValue - InFrom.x) / (InFrom.y - InFrom.x) * (InTo.y - InTo.x);
    if (!bInClamped)
        return Mapped;
    if (Mapped < InTo.x)
        return InTo.x;
    if (Mapped > InTo.y)
        return InTo.y;
    return Mapped;
}

void SleepAndLogDisable()
{
    const Engine::World* W = Engine::World::Current();
    // Without a world or the service the screen setting is left alone, but the log is still
    // switched below.
    if (Engine::Device::ScreenSleep* Screen = W ? W->Service<Engine::Device::ScreenSleep>() : nullptr)
        Screen->SetAllowed(false);
#ifdef NDEBUG
    Engine::Log::SetEnabled(false);
#else
    Engine::Log::SetEnabled(true);
#endif
}

void OpenURL(std::string_view InUrl, std::string_view /*InPageTitle*/)
{
    if (!IsWebAddress(InUrl))
    {
        Engine::Log::Warning("Only http and https addresses are opened.");
        return;
    }
    const Engine::World* W = Engine::World::Current();
    Engine::Device::Shell* Shell = W ? W->Service<Engine::Device::Shell>() : nullptr;
    if (!Shell)
    {
        Engine::Log::Warning("There is no shell to open a web address with.");
        return;
    }
    if (!Shell->OpenUrl(std::string(InUrl)))
        Engine::Log::Warning("The web address could not be opened.");
}

void OpenTermsAndPrivacyUrl()
{
    if (const std::optional<std::string> Url = Settings::Required("TermsAndPrivacyUrl"))
        OpenURL(*Url);
}

void OpenGameStoreUrl()
{
    // Both settings are fetched before the test, so if both are missing each gets its own error
    // line. They are joined with nothing between, so the page address must end where the
    // identifier begins.
    const std::optional<std::string> Page = Settings::Required("StorePageUrl");
    const std::optional<std::string> Id = Settings::Required("ApplicationId");
    if (Page && Id)
        OpenURL(*Page + *Id);
}

void OpenSocialProfileUrl()
{
    if (const std::optional<std::string> Url = Settings::Required("SocialProfileUrl"))
        OpenURL(*Url);
}

Engine::Task<> LoadConfigPrefab(Engine::Ref<Engine::Object> InNode)
{
    // Execution pauses here until the template is made. InNode is taken by value, so the reference
    // lives in the coroutine across the wait.
    const Engine::Ref<Engine::Object> Made =
        co_await Engine::Catalogue::Instantiate(std::string(ConfigPrefabAddress), InNode);
    if (!Made)
        Engine::Log::Error("Unable to load Confgis!");
}

} // namespace Tamblo::Utils
