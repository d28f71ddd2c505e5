/*
 * Drives the rate-us prompt from the question to the saved answer. SetUp writes a small catalogue
 * of JSON templates, installs a fake store as the world's StoreReview service and makes a
 * controller; Ask then shows the prompt and Click presses one of its buttons. The tests read the
 * outcome from the saved result, where 0 is unanswered, -1 refused and 1 accepted, and from the
 * fake store's counters. Days pass through Wall->Advance, not through frames.
 */
#include "ContentFolder.h"
#include "FrameworkWorld.h"

#include "engine/assets/Catalogue.h"
#include "engine/device/StoreReview.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiComponents.h"
#include "framework/persistence/Persistence.h"
#include "framework/review/RateUsController.h"
#include "framework/review/ReviewTypes.h"
#include "framework/review/UIRateUs.h"
#include "framework/ui/PanelTypes.h"

namespace
{
using namespace Tamblo;

constexpr float Frame = 1.0f / 60;

/// A store that answers at once, with the error codes it is told to give.
class FakeStoreReview : public Engine::Device::StoreReview
{
public:
    // Empty means success; otherwise the text is handed to the caller's callback as the error.
    std::string RequestError, LaunchError;
    int Requests = 0, Launches = 0;

    void RequestReviewFlow(FlowReady InDone) override
    {
        ++Requests;
        if (RequestError.empty())
            InDone(Engine::Device::ReviewFlow{"flow"}, {});
        else
            InDone(std::nullopt, RequestError);
    }
    void LaunchReviewFlow(const Engine::Device::ReviewFlow& InFlow, FlowDone InDone) override
    {
        // The comparison adds 1 or 0, so a launch counts only with the flow that RequestReviewFlow
        // gave out.
        Launches += InFlow.Token == "flow";
        InDone(LaunchError);
    }
};

class RateUsTest : public TambloTest::FrameworkWorld
{
protected:
    void SetUp() override
    {
        FrameworkWorld::SetUp();
        Engine::RegisterUiComponents();
        RegisterPanelTypes();
        RegisterReviewTypes();
        Content.Write("catalogue.json", R"({"RateUs.prefab":"RateUs.json","Plain.prefab":"Plain.json"})");
        // The strings under UIRateUs are the names of the children below, which ties the panel's
        // fields to its buttons and background.
        Content.Write("RateUs.json", R"({"Name":"RateUs","Components":{"UIRateUs":{"Background":"Bcg",
            "CloseButton":"Close","YesButton":"Yes","NoButton":"No"}},"Children":[
            {"Name":"Bcg","Components":{"RectTransform":{},"Image":{}}},
            {"Name":"Yes","Components":{"RectTransform":{},"Button":{}}},
            {"Name":"No","Components":{"RectTransform":{},"Button":{}}},
            {"Name":"Close","Components":{"RectTransform":{},"Button":{}}}]})");
        Content.Write("Plain.json", R"({"Name":"Plain"})");
        Engine::Catalogue::Install(*W, Content.Root);
        W->SetService<Engine::Device::StoreReview>(Store);
        Engine::Object& Host = W->Create("RateUs");
        Controller = &Host.Add<RateUsController>();
        Controller->RateUsPanelParent = Engine::Ref<Engine::Object>(W->Create("Popups"));
        Controller->UIInfoPanelRef = Engine::TemplateRef("RateUs.prefab");
    }
    void Run(float InSeconds)
    {
        // The 1e-4 margin absorbs float error in T: Run(2 * Frame) makes two steps, where a T
        // slightly short of the end could otherwise add a third.
        for (float T = 0.0f; T < InSeconds - 1e-4f; T += Frame)
            W->Step(Frame);
    }
    /// Asks, and gives the prompt that appeared, or none.
    UIRateUs* Ask()
    {
        // Cleared first, so that a prompt from an earlier call cannot pass for a new one.
        Controller->UIRateUsInstance = {};
        Controller->ShowRateUs(5, true, 0.0f);
        Run(2 * Frame);
        UIRateUs* Shown = Controller->UIRateUsInstance.Get();
        if (Shown)
            Run(0.6f); // its buttons answer once it has shown
        return Shown;
    }
    void Click(const Engine::Ref<Engine::Button>& InButton)
    {
        InButton->EventOnClick.Raise();
        Run(0.7f);
    }

    TambloTest::ContentFolder Content;
    std::shared_ptr<FakeStoreReview> Store = std::make_shared<FakeStoreReview>();
    RateUsController* Controller = nullptr;
};

TEST_F(RateUsTest, ARefusalWaitsThreeDaysFromTheRefusal)
{
    for (bool bByClose : {false, true})
    {
        SCOPED_TRACE(bByClose ? "closed" : "said no");
        // Each pass starts without saved answers; otherwise the first refusal would still count in
        // the second.
        StartFreshInstall();
        SetUp();
        UIRateUs* Prompt = Ask();
        ASSERT_NE(Prompt, nullptr);
        const Engine::Ref<Engine::Object> PromptObject(Prompt->Owner());
        // An hour between showing and refusing tells the two starting points apart: counted from
        // the showing, the wait would already be over at 3600 + 259199 seconds, and the next Ask
        // would give a prompt.
        Wall->Advance(3600);
        Click(bByClose ? Prompt->CloseButton : Prompt->NoButton);
        EXPECT_FALSE(PromptObject) << "the prompt is removed when it closes";
        EXPECT_EQ(RateUsController::GetRateUsResult(), -1);
        EXPECT_EQ(Persistence::GetEncrypted<std::string>(RateUsController::RateUsLastShow, {}),
                  Engine::DateTime::UtcNow().ToGeneralText());

        Wall->Advance(259200 - 1);
        EXPECT_EQ(Ask(), nullptr);
        // Three days are 3 x 86400 = 259200 seconds, and the prompt is due again at exactly that
        // age.
        Wall->Advance(1);
        EXPECT_NE(Ask(), nullptr);
        EXPECT_EQ(Store->Requests, 0);
    }
}

TEST_F(RateUsTest, AYesIsFinalAndOpensTheStoreReview)
{
    UIRateUs* Prompt = Ask();
    ASSERT_NE(Prompt, nullptr);
    Click(Prompt->YesButton);
    EXPECT_EQ(RateUsController::GetRateUsResult(), 1);
    EXPECT_EQ(Store->Requests, 1);
    EXPECT_EQ(Store->Launches, 1);
    EXPECT_TRUE(Errors().empty());
    Wall->Advance(10 * 259200);
    EXPECT_EQ(Ask(), nullptr);
}

TEST_F(RateUsTest, StoreErrorsAreLoggedByName)
{
    Store->RequestError = "PLAY_STORE_NOT_FOUND";
    Controller->PlatformNativeRateUs();
    Run(2 * Frame);
    EXPECT_EQ(Store->Launches, 0);
    // With the request error cleared the flow gets as far as the launch, which now fails.
    Store->RequestError.clear();
    Store->LaunchError = "INTERNAL_ERROR";
    Controller->PlatformNativeRateUs();
    Run(2 * Frame);
    ASSERT_EQ(Errors().size(), 2u);
    EXPECT_NE(Errors()[0].find("PLAY_STORE_NOT_FOUND"), std::string::npos);
    EXPECT_NE(Errors()[1].find("INTERNAL_ERROR"), std::string::npos);
}

TEST_F(RateUsTest, AnUnreadableRefusalTimeCountsAsLongPast)
{
    Persistence::SaveEncrypted<int>(RateUsController::RateUsResultSaveKey, -1);
    // A text that cannot be read as a date must not block the prompt for good, so the delay counts
    // as elapsed.
    Persistence::SaveEncrypted<std::string>(RateUsController::RateUsLastShow, "1 juin 2026 14:00");
    EXPECT_TRUE(Controller->IsRateUsDelayElapsed());
    EXPECT_NE(Ask(), nullptr);
}

TEST_F(RateUsTest, APromptThatIsNotAUIRateUsShowsAndSavesNothing)
{
    Controller->UIInfoPanelRef = Engine::TemplateRef("Plain.prefab");
    // Plain.json has no components, so no UIRateUs instance appears and the result stays at 0,
    // unanswered.
    EXPECT_EQ(Ask(), nullptr);
    EXPECT_EQ(RateUsController::GetRateUsResult(), 0);
    EXPECT_FALSE(Store->Requests);
}

} // namespace
