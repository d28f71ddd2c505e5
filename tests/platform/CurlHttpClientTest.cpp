/*
 * Exercises the desktop HTTP client against a server that runs inside the test, covering answers,
 * refusals, redirects, cancelling and time-outs. To builds a request and Fetch carries it through:
 * Start hands it over, then rounds of Poll and WaitForActivity run until the callback has stored
 * an answer. The cancel test drives Start, Poll and Cancel by hand, because no answer may come
 * there. Server and Client belong to the fixture, so each test gets a fresh pair and an Answer
 * handler set in one does not reach the next.
 */
#include "LoopbackServer.h"

#include "platform/desktop/CurlHttpClient.h"

#include <gtest/gtest.h>

namespace
{
using Engine::Device::EHttpMethod;
using Engine::Device::EHttpResult;
using Engine::Device::HttpRequest;
using Engine::Device::HttpResponse;

class CurlHttpClientTest : public ::testing::Test
{
protected:
    /// Sends InRequest and polls until it is answered; none when it is not within a few seconds.
    std::optional<HttpResponse> Fetch(HttpRequest InRequest)
    {
        std::optional<HttpResponse> Got;
        Client.Start(std::move(InRequest), [&](HttpResponse InResponse) { Got = std::move(InResponse); });
        // Holds for refused requests too: even a file address is answered from a later Poll, so a
        // callback may not run before Start returns.
        EXPECT_FALSE(Got) << "never answered inside the call";
        for (int Round = 0; Round < 500 && !Got; ++Round)
        {
            Client.Poll();
            if (!Got)
                Client.WaitForActivity(10);
        }
        return Got;
    }

    HttpRequest To(const std::string& InUrl, EHttpMethod InMethod = EHttpMethod::Get) const
    {
        HttpRequest Made;
        Made.Url = InUrl;
        Made.Method = InMethod;
        return Made;
    }

    // Declared before Client and so destroyed after it: members go in reverse order, and the
    // client is gone while the server still stands.
    Testing::LoopbackServer Server;
    Platform::CurlHttpClient Client;
};

TEST_F(CurlHttpClientTest, AnswersCarryStatusBodyAndHeadersAsSent)
{
    HttpRequest Post = To(Server.Url("/scores"), EHttpMethod::Post);
    Post.Body = R"({"a":1})";
    Post.Headers = {{"Content-Type", "application/json"}, {"api-version", "3"}};
    const std::optional<HttpResponse> Got = Fetch(Post);
    ASSERT_TRUE(Got);
    EXPECT_EQ(Got->Result, EHttpResult::Success);
    EXPECT_EQ(Got->StatusCode, 200);
    EXPECT_EQ(Got->Body, "pong");
    const auto Seen = Server.Received();
    ASSERT_EQ(Seen.size(), 1u);
    EXPECT_EQ(Seen[0].Body, R"({"a":1})");
    EXPECT_EQ(Seen[0].Header("api-version"), "3");
    // libcurl can add an Expect header to a POST on its own and hold the body back until the
    // server agrees; none may reach the server.
    EXPECT_FALSE(Seen[0].Has("Expect"));
    EXPECT_EQ(Client.ActiveCount(), 0u);
}

TEST_F(CurlHttpClientTest, AnErrorStatusIsAProtocolErrorAndAHeadHasNoBody)
{
    Server.Answer = [](const httplib::Request&, httplib::Response& OutResponse)
    {
        OutResponse.status = 503;
        OutResponse.set_content("busy", "text/plain");
    };
    // A HEAD answer carries headers alone, so the handler's "busy" must not turn up in Body
    // although the status is still reported.
    const std::optional<HttpResponse> Got = Fetch(To(Server.Url("/"), EHttpMethod::Head));
    ASSERT_TRUE(Got);
    EXPECT_EQ(Got->Result, EHttpResult::ProtocolError);
    EXPECT_EQ(Got->StatusCode, 503);
    EXPECT_EQ(Got->Error, "HTTP/1.1 503");
    EXPECT_EQ(Got->Body, "");
}

TEST_F(CurlHttpClientTest, OnlyHttpIsSpokenAndNothingUnsafeIsSent)
{
    struct Case
    {
        const char* Name;
        HttpRequest Request;
    };
    HttpRequest File = To("file:///etc/passwd");
    HttpRequest Gopher = To("gopher://127.0.0.1/");
    // The carriage return and line feed would end the request line early and make the rest a
    // header line of its own.
    HttpRequest BrokenUrl = To(Server.Url("/x\r\nX-Injected: 1"));
    HttpRequest BrokenHeader = To(Server.Url("/x"));
    BrokenHeader.Headers = {{"api-version", "1\r\nX-Injected: 1"}};
    HttpRequest BrokenName = To(Server.Url("/x"));
    BrokenName.Headers = {{"X-A: b\nX-Injected", "1"}};
    for (const Case& C : std::vector<Case>{{"file", File},
                                           {"gopher", Gopher},
                                           {"address", BrokenUrl},
                                           {"header value", BrokenHeader},
                                           {"header name", BrokenName}})
    {
        SCOPED_TRACE(C.Name);
        const std::optional<HttpResponse> Got = Fetch(C.Request);
        ASSERT_TRUE(Got);
        EXPECT_EQ(Got->Result, EHttpResult::DataProcessingError);
        EXPECT_FALSE(Got->Error.empty());
    }
    // Three of the five cases name the running server, so an empty list shows that they were
    // refused before being sent.
    EXPECT_TRUE(Server.Received().empty());
}

TEST_F(CurlHttpClientTest, ARedirectIsFollowedOnlyToTheWeb)
{
    Server.Answer = [this](const httplib::Request& InRequest, httplib::Response& OutResponse)
    {
        if (InRequest.path == "/away")
            OutResponse.set_redirect("file:///etc/passwd");
        else if (InRequest.path == "/moved")
            OutResponse.set_redirect(Server.Url("/here"));
        else
            OutResponse.set_content("here", "text/plain");
    };
    const std::optional<HttpResponse> Moved = Fetch(To(Server.Url("/moved")));
    ASSERT_TRUE(Moved);
    EXPECT_EQ(Moved->Body, "here");
    const std::optional<HttpResponse> Away = Fetch(To(Server.Url("/away")));
    ASSERT_TRUE(Away);
    EXPECT_NE(Away->Result, EHttpResult::Success);
    EXPECT_EQ(Away->Body.find("root:"), std::string::npos);
}

TEST_F(CurlHttpClientTest, ACancelledTransferIsGoneAndNeverAnswers)
{
    Testing::SilentPort Silent;
    bool bAnswered = false;
    const auto Id = Client.Start(To(Silent.Url()), [&](HttpResponse) { bAnswered = true; });
    Client.Poll();
    EXPECT_EQ(Client.ActiveCount(), 1u);
    Client.Cancel(Id);
    EXPECT_EQ(Client.ActiveCount(), 0u);
    // A late answer would come out of Poll, so a few more rounds give one the chance to show
    // itself.
    for (int Round = 0; Round < 5; ++Round)
        Client.Poll();
    EXPECT_FALSE(bAnswered);
}

TEST_F(CurlHttpClientTest, AServerThatNeverAnswersRunsIntoTheTimeOut)
{
    Testing::SilentPort Silent;
    HttpRequest Slow = To(Silent.Url());
    // One second ends well inside Fetch's rounds, so it is the client's own limit that produces
    // the answer.
    Slow.TimeoutSeconds = 1;
    const std::optional<HttpResponse> Got = Fetch(Slow);
    ASSERT_TRUE(Got);
    EXPECT_EQ(Got->Result, EHttpResult::ConnectionError);
}

} // namespace
