/*
 * Sends ServerConnection's requests over real HTTP to a loopback server and checks both ends: what
 * the server received and what the caller was told. Connect loads addresses and token as
 * configuration, then adds the component; Run steps the world and waits on the curl client until a
 * condition holds or the frames run out. An answer reaches the caller through a callback or a
 * shared ResponseData record, and several tests call Settle so that an unwanted call has time to
 * show itself. Failure tests point the connection at a refusing or a silent port.
 */
#include "FrameworkWorld.h"
#include "LoopbackServer.h"

#include "framework/net/HttpCall.h"
#include "framework/net/ServerConnection.h"
#include "framework/persistence/Base64.h"
#include "platform/desktop/CurlHttpClient.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace
{
using Tamblo::ServerConnection;
using Testing::LoopbackServer;

/// A JSON Web Token whose payload says it runs out at InExp (seconds since 1970 UTC).
std::string TokenRunningOutAt(long long InExp)
{
    // The doubled braces are fmt's escapes for literal ones; the single pair takes InExp.
    const std::string Payload = fmt::format(R"({{"sub":"player","exp":{}}})", InExp);
    std::string Coded =
        Tamblo::Base64::Encode(std::span(reinterpret_cast<const unsigned char*>(Payload.data()), Payload.size()));
    // Tokens use the URL-safe Base64 alphabet without padding, so + and / become - and _, and
    // trailing = signs are cut off.
    std::replace(Coded.begin(), Coded.end(), '+', '-');
    std::replace(Coded.begin(), Coded.end(), '/', '_');
    Coded.erase(Coded.find_last_not_of('=') + 1);
    // The first and last segments are fixed; only the payload, and so the expiry, differs between
    // tokens.
    return "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9." + Coded + ".c2lnbmF0dXJlLW5vdC1jaGVja2VkLWhlcmUtYXQtYWxs";
}

// 2026-06-01 12:00 UTC is the fixture clock's start.
constexpr long long Now = 1780315200;

class ServerConnectionTest : public TambloTest::FrameworkWorld
{
protected:
    void SetUp() override
    {
        FrameworkWorld::SetUp();
        auto Made = std::make_shared<Platform::CurlHttpClient>();
        // The shared pointer is moved into the world, so a raw one is kept for WaitForActivity and
        // ActiveCount. It is valid while the world holds the client.
        Client = Made.get();
        Tamblo::Net::InstallHttpClient(*W, std::move(Made));
    }

    /// A connection to the loopback server, with InToken configured.
    ServerConnection& Connect(const std::string& InToken = TokenRunningOutAt(Now + 3600))
    {
        // The settings are in place before the component is made. The default token runs out an
        // hour after the fixture clock's start, so it counts as valid.
        const nlohmann::json Overrides = {{"LocalServerUrl", Server.Url("/api/")},
                                          {"GameServerToken", InToken},
                                          {"ConnectivityCheckUrl", Server.Url("/probe")}};
        EXPECT_TRUE(Config->LoadText(Overrides.dump(), "test"));
        ServerConnection& Made = W->Create("Server").Add<ServerConnection>();
        Made.ServerType = ServerConnection::EServerType::LOCAL;
        return Made;
    }

    bool Run(const std::function<bool()>& InDone, int InMaxFrames = 600)
    {
        // The client's wait is handed in so that real network traffic gets time between the
        // world's frames. The result is true once InDone holds, false if InMaxFrames pass first.
        return Testing::RunUntil(
            *W, [this](int InMs) { Client->WaitForActivity(InMs); }, InDone, InMaxFrames);
    }
    /// Frames enough for a request that is never sent to have been sent.
    void Settle()
    {
        Run([] { return false; }, 30);
    }

    std::vector<std::string> Warnings() const { return LinesAt(Engine::ELogLevel::Warning); }
    bool Logged(const std::string& InText) const
    {
        // Looks for a part of the text in lines of all levels, whereas Warnings returns just the
        // warnings.
        return std::any_of(Lines.begin(), Lines.end(),
                           [&](const Engine::LogLine& L) { return L.Text.find(InText) != std::string::npos; });
    }

    LoopbackServer Server;
    Platform::CurlHttpClient* Client = nullptr;
};

TEST_F(ServerConnectionTest, GetSendsVersionAndBearerTokenAndHandsTheBodyToTheCallback)
{
    ServerConnection& Connection = Connect();
    std::vector<std::optional<std::string>> Answers;
    auto Task = Connection.GetRequest(
        "players/7", "2", true, [&](std::optional<std::string> InData) { Answers.push_back(std::move(InData)); },
        nullptr);
    ASSERT_TRUE(Run([&] { return !Answers.empty(); }));

    ASSERT_EQ(Answers.size(), 1u);
    EXPECT_EQ(Answers[0], "pong");
    const auto Seen = Server.Received();
    ASSERT_EQ(Seen.size(), 1u);
    EXPECT_EQ(Seen[0].Method, "GET");
    EXPECT_EQ(Seen[0].Path, "/api/players/7");
    EXPECT_EQ(Seen[0].Header("api-version"), "2");
    EXPECT_EQ(Seen[0].Header("Authorization"), "Bearer " + TokenRunningOutAt(Now + 3600));
    EXPECT_EQ(Client->ActiveCount(), 0u);
}

TEST_F(ServerConnectionTest, PostCarriesJsonAndATokenOnlyWithABody)
{
    ServerConnection& Connection = Connect();
    int Answered = 0;
    const auto Count = [&](std::optional<std::string>) { ++Answered; };
    auto WithBody = Connection.PostRequest("scores", "1", std::string(R"({"score":12})"), true, Count, nullptr);
    // Asks for a token as well, but without a body neither the token nor a content type is sent.
    auto WithoutBody = Connection.PostRequest("ping", "1", std::nullopt, true, Count, nullptr);
    ASSERT_TRUE(Run([&] { return Answered == 2; }));

    auto Seen = Server.Received();
    ASSERT_EQ(Seen.size(), 2u);
    // The two requests run side by side and may arrive in either order. Sorting by path downwards
    // puts /api/scores before /api/ping.
    std::sort(Seen.begin(), Seen.end(), [](const auto& A, const auto& B) { return A.Path > B.Path; });
    EXPECT_EQ(Seen[0].Path, "/api/scores");
    EXPECT_EQ(Seen[0].Body, R"({"score":12})");
    EXPECT_EQ(Seen[0].Header("Content-Type"), "application/json");
    EXPECT_TRUE(Seen[0].Has("Authorization"));
    EXPECT_EQ(Seen[1].Path, "/api/ping");
    EXPECT_EQ(Seen[1].Body, "");
    EXPECT_FALSE(Seen[1].Has("Authorization"));
    EXPECT_FALSE(Seen[1].Has("Content-Type"));
}

TEST_F(ServerConnectionTest, OfflineSendsNothingAndNeverCalls)
{
    ServerConnection& Connection = Connect();
    Connection.ServerType = ServerConnection::EServerType::OFFLINE;
    EXPECT_EQ(Connection.SERVER_URL(), "");
    bool bCalled = false;
    auto Task = Connection.GetRequest(
        "players", "1", false, [&](std::optional<std::string>) { bCalled = true; }, nullptr);
    // Nothing signals the end of a request that is not sent, so the test lets 30 frames pass
    // before it looks.
    Settle();
    EXPECT_FALSE(bCalled);
    EXPECT_TRUE(Server.Received().empty());
}

TEST_F(ServerConnectionTest, AnErrorStatusIsStoredAndLoggedButNeverCalledBack)
{
    Server.Answer = [](const httplib::Request&, httplib::Response& OutResponse) { OutResponse.status = 404; };
    ServerConnection& Connection = Connect();
    bool bCalled = false;
    auto Response = std::make_shared<ServerConnection::ResponseData>();
    auto Task = Connection.GetRequest(
        "missing", "1", false, [&](std::optional<std::string>) { bCalled = true; }, Response);
    // The record's status starts at 0, so another value means the answer is in; the extra frames
    // after it would show a late callback.
    ASSERT_TRUE(Run([&] { return Response->StatusCode != 0; }));
    Settle();

    EXPECT_EQ(Response->StatusCode, 404);
    EXPECT_FALSE(bCalled);
    EXPECT_FALSE(Response->DataReceived());
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(Warnings()[0], "Get request error. Error: HTTP/1.1 404");
}

TEST_F(ServerConnectionTest, AnUnreachableServerCallsBackOnceWithNoneOrMarksTheRecord)
{
    ServerConnection& Connection = Connect();
    Connection.LOCAL_SERVER_URL = Testing::RefusingUrl("/api/");
    std::vector<std::optional<std::string>> Answers;
    auto ToCallback = Connection.GetRequest(
        "a", "1", false, [&](std::optional<std::string> InData) { Answers.push_back(std::move(InData)); }, nullptr);
    auto Response = std::make_shared<ServerConnection::ResponseData>();
    auto ToRecord = Connection.GetRequest("b", "1", false, nullptr, Response);
    // Nobody to tell: it must end quietly all the same.
    auto ToNobody = Connection.GetRequest("c", "1", false, nullptr, nullptr);
    // The third request has neither callback nor record, so the client's empty active list is the
    // one sign that it has ended.
    ASSERT_TRUE(Run([&] { return !Answers.empty() && Response->IsNetworkError && Client->ActiveCount() == 0; }));
    Settle();

    ASSERT_EQ(Answers.size(), 1u);
    EXPECT_EQ(Answers[0], std::nullopt);
    EXPECT_EQ(Response->ToString(), "IsNetworkError: True, Data: ");
    // One warning for each request, the one with nobody to tell included.
    EXPECT_EQ(Warnings().size(), 3u);
    EXPECT_TRUE(Logged("Can't connect to the server: Error: "));
    EXPECT_TRUE(Logged(" uri = b"));
}

TEST_F(ServerConnectionTest, AServerThatNeverAnswersTimesOutAsAConnectionFailure)
{
    Testing::SilentPort Silent;
    ServerConnection& Connection = Connect();
    Connection.LOCAL_SERVER_URL = Silent.Url("/api/");
    // Shortened so that the timeout falls within Run's frame limit. It reaches the callback as
    // none, just as a refused connection does.
    Connection.REQUEST_TIMEOUT = 1;
    std::vector<std::optional<std::string>> Answers;
    auto Task = Connection.GetRequest(
        "slow", "1", false, [&](std::optional<std::string> InData) { Answers.push_back(std::move(InData)); }, nullptr);
    ASSERT_TRUE(Run([&] { return !Answers.empty(); }));
    ASSERT_EQ(Answers.size(), 1u);
    EXPECT_EQ(Answers[0], std::nullopt);
}

TEST_F(ServerConnectionTest, ALineBreakCannotAddAHeaderAndNothingIsSent)
{
    struct Case
    {
        const char* Name;
        std::string Uri, Version, Token;
    };
    const std::string Good = TokenRunningOutAt(Now + 3600);
    // Each case breaks one part with a CR LF, which in HTTP ends a header line, and keeps the
    // other two well formed, so a failure names the part.
    const std::vector<Case> Cases = {
        {"address", "x HTTP/1.1\r\nX-Injected: 1\r\n", "1", Good},
        {"version", "x", "1\r\nX-Injected: 1", Good},
        {"token", "x", "1", Good + "\r\nX-Injected: 1"},
    };
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        ServerConnection& Connection = Connect(C.Token);
        bool bCalled = false;
        auto Task = Connection.GetRequest(
            C.Uri, C.Version, true, [&](std::optional<std::string>) { bCalled = true; }, nullptr);
        Settle();
        EXPECT_FALSE(bCalled);
        EXPECT_TRUE(Server.Received().empty());
        // Each pass needs its own component with its own token; the step lets the destruction
        // finish before the next Connect.
        Connection.Owner().Destroy();
        W->Step(1.0f / 60);
    }
}

TEST_F(ServerConnectionTest, AMalformedTokenIsNeverLoggedAndCountsAsNone)
{
    // Has two segments where a token needs three, and contains the word the log is searched for
    // below.
    const std::string Broken = "not-a-token.with-a-secret-part";
    ServerConnection& Connection = Connect(Broken);
    bool bCalled = false;
    auto Task = Connection.GetRequest(
        "x", "1", true, [&](std::optional<std::string>) { bCalled = true; }, nullptr);
    Settle();

    EXPECT_FALSE(bCalled);
    EXPECT_TRUE(Server.Received().empty()) << "no token, so nothing is sent";
    EXPECT_FALSE(Connection.Token.has_value());
    EXPECT_TRUE(Logged("token cannot be read"));
    EXPECT_FALSE(Logged("secret"));

    // Two segments, not Base64, not JSON, an expiry that is not a number.
    for (const std::string& Bad :
         std::vector<std::string>{"a.b", "a.%%%.c", "a.bm90IGpzb24.c", "a.eyJleHAiOiJzb29uIn0.c"})
    {
        SCOPED_TRACE(Bad);
        Connection.SaveToken(Bad);
        EXPECT_FALSE(Connection.Token.has_value());
    }
}

TEST_F(ServerConnectionTest, ATokenThatRanOutIsReplacedByTheConfiguredOne)
{
    const std::string Configured = TokenRunningOutAt(Now + 7200);
    ServerConnection& Connection = Connect(Configured);
    // SaveToken stores a token that has already run out, with its end time 60 s in the past;
    // RetrieveToken is what drops it in favour of the configured one.
    Connection.SaveToken(TokenRunningOutAt(Now - 60));
    // The expiry is in seconds and FromUnixMicros takes microseconds, hence the factor 1000000;
    // the end time is kept in local time.
    EXPECT_EQ(Connection.TokenEndTime, Engine::DateTime::FromUnixMicros((Now - 60) * 1000000).ToLocalTime());

    auto Step = Connection.RetrieveToken();
    Settle();
    EXPECT_EQ(Connection.Token, Configured);
    EXPECT_EQ(Connection.TokenEndTime, Engine::DateTime::FromUnixMicros((Now + 7200) * 1000000).ToLocalTime());
    EXPECT_EQ(Connection.TokenEndTime.Kind(), Engine::EDateTimeKind::Local);
}

TEST_F(ServerConnectionTest, ARequestEndsWithTheComponentThatMadeIt)
{
    Testing::SilentPort Silent;
    ServerConnection& Connection = Connect();
    Connection.LOCAL_SERVER_URL = Silent.Url("/api/");
    bool bCalled = false;
    auto Task = Connection.GetRequest(
        "x", "1", false, [&](std::optional<std::string>) { bCalled = true; }, nullptr);
    // One step starts the transfer, and the silent port keeps it open, so the destruction below
    // meets it midway.
    W->Step(1.0f / 60);
    EXPECT_EQ(Client->ActiveCount(), 1u);

    Connection.Owner().Destroy();
    Run([] { return false; }, 3);
    EXPECT_EQ(Client->ActiveCount(), 0u) << "the transfer went with its routine";
    EXPECT_FALSE(bCalled);
}

TEST_F(ServerConnectionTest, PingTellsWhetherTheProbeAnswered)
{
    ServerConnection& Connection = Connect();
    std::vector<bool> Heard;
    auto Up = Connection.Ping([&](bool bInOnline) { Heard.push_back(bInOnline); });
    ASSERT_TRUE(Run([&] { return Heard.size() == 1; }));
    EXPECT_TRUE(Heard[0]);
    ASSERT_EQ(Server.Received().size(), 1u);
    EXPECT_EQ(Server.Received()[0].Method, "HEAD");
    EXPECT_EQ(Server.Received()[0].Path, "/probe");

    // The address is read when Ping is called, so a configuration loaded later takes effect on the
    // same component.
    EXPECT_TRUE(Config->LoadText(fmt::format(R"({{"ConnectivityCheckUrl":"{}"}})", Testing::RefusingUrl()), "test"));
    auto Down = Connection.Ping([&](bool bInOnline) { Heard.push_back(bInOnline); });
    ASSERT_TRUE(Run([&] { return Heard.size() == 2; }));
    EXPECT_FALSE(Heard[1]);
    EXPECT_TRUE(Logged("Some problem with connection."));

    EXPECT_TRUE(Config->LoadText(R"({"ConnectivityCheckUrl":"file:///etc/hostname"})", "test"));
    // The client refuses a file address, yet the callback is still called, with false. Requests
    // refused for a line break, by contrast, call nobody.
    auto Refused = Connection.Ping([&](bool bInOnline) { Heard.push_back(bInOnline); });
    ASSERT_TRUE(Run([&] { return Heard.size() == 3; }));
    EXPECT_FALSE(Heard[2]) << "a probe the client would not send is no answer";
}

} // namespace
