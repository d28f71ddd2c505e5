/*
 * Runs HTTP requests over one curl multi handle. Start checks a request and either queues a
 * refusal or configures a transfer, and returns an id in both cases without calling the
 * completion. Poll answers the refusals, lets curl move the transfers on, and calls the completion
 * of each one that finished. Nothing advances between calls to Poll, so the owner must keep
 * calling it while ActiveCount is above zero.
 */
#include "platform/desktop/CurlHttpClient.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Platform
{
namespace
{
using Engine::Device::EHttpResult;
using Engine::Device::HttpRequest;
using Engine::Device::HttpResponse;

constexpr long MaxRedirects = 5;

bool StartsWithNoCase(std::string_view InText, std::string_view InPrefix)
{
    return InText.size() > InPrefix.size() &&
           std::equal(InPrefix.begin(), InPrefix.end(), InText.begin(),
                      [](char InLower, char InChar)
                      { return std::tolower(static_cast<unsigned char>(InChar)) == InLower; });
}

/// Why a request cannot be sent as it stands, or none.
std::optional<std::string> Refusal(const HttpRequest& InRequest)
{
    if (!StartsWithNoCase(InRequest.Url, "http://") && !StartsWithNoCase(InRequest.Url, "https://"))
        return std::string("only http and https addresses are fetched");
    if (!Engine::Device::IsSafeHeaderText(InRequest.Url))
        return std::string("the address holds a control character");
    // A colon inside a name would move the border between name and value once Configure joins them
    // as "Name: Value". A name that fails the text check is reported as "?" so that its characters
    // do not reach the error line.
    for (const auto& [Name, Value] : InRequest.Headers)
        if (Name.empty() || Name.find(':') != std::string::npos || !Engine::Device::IsSafeHeaderText(Name) ||
            !Engine::Device::IsSafeHeaderText(Value))
            return fmt::format("the header {} cannot be sent", Engine::Device::IsSafeHeaderText(Name) ? Name : "?");
    if (InRequest.TimeoutSeconds <= 0)
        return std::string("a request needs a time-out");
    return std::nullopt;
}

// Sorts curl's failures: the listed codes concern the address or the handling of the answer, and
// the rest, a time-out among them, count as connection errors. CURLE_OK is not expected here, as
// ResponseOf asks only after a failure.
EHttpResult ResultOf(CURLcode InCode)
{
    switch (InCode)
    {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_WRITE_ERROR:
    case CURLE_TOO_MANY_REDIRECTS:
        return EHttpResult::DataProcessingError;
    default:
        return EHttpResult::ConnectionError;
    }
}

// Curl calls this for each piece of the body that arrives. Returning a count other than the one
// given would make curl abort the transfer with CURLE_WRITE_ERROR.
size_t Receive(char* InData, size_t InSize, size_t InCount, void* InBody)
{
    static_cast<std::string*>(InBody)->append(InData, InSize * InCount);
    return InSize * InCount;
}

void InitCurlOnce()
{
    // The global set-up belongs to the process, so several clients share a single call.
    static std::once_flag Once;
    std::call_once(Once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
} // namespace

struct CurlHttpClient::Impl
{
    // One request under way. Curl keeps pointers to Body, Received and ErrorText, so a Transfer
    // must stay at one address until its easy handle is gone; the map therefore holds it by
    // unique_ptr.
    struct Transfer
    {
        CURL* Easy = nullptr;
        curl_slist* Headers = nullptr;
        std::string Body; // the request's, which curl reads in place
        std::string Received;
        char ErrorText[CURL_ERROR_SIZE] = {};
        Completion Done;

        ~Transfer()
        {
            // The handle goes before the header list, because curl uses the list without copying
            // it.
            if (Easy)
                curl_easy_cleanup(Easy);
            curl_slist_free_all(Headers);
        }
    };

    // A request that Refusal turned down, kept until the next Poll so that its completion does not
    // run inside Start.
    struct Refused
    {
        RequestId Id = 0;
        std::string Why;
        Completion Done;
    };

    CURLM* Multi = nullptr;
    // Raised before use, so the first id is 1. Refused requests take their ids from the same
    // count.
    RequestId LastId = 0;
    std::unordered_map<RequestId, std::unique_ptr<Transfer>> Transfers;
    std::vector<Refused> RefusedRequests;

    void Configure(Transfer& InTransfer, const HttpRequest& InRequest)
    {
        CURL* E = InTransfer.Easy;
        curl_easy_setopt(E, CURLOPT_URL, InRequest.Url.c_str());
        curl_easy_setopt(E, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect to another scheme ends the transfer with an error instead of being followed.
        curl_easy_setopt(E, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(E, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(E, CURLOPT_MAXREDIRS, MaxRedirects);
        curl_easy_setopt(E, CURLOPT_SSL_VERIFYPEER, 1L);
        // The value 2 makes curl check that the certificate names the host, in addition to the
        // chain check above.
        curl_easy_setopt(E, CURLOPT_SSL_VERIFYHOST, 2L);
        // Keeps curl from using signals for its time-outs, which would affect the whole process.
        curl_easy_setopt(E, CURLOPT_NOSIGNAL, 1L);
        // 30 seconds become 30000 ms. Curl takes 0 as no time-out at all, which is why Refusal
        // turns down anything not above zero.
        curl_easy_setopt(E, CURLOPT_TIMEOUT_MS, static_cast<long>(InRequest.TimeoutSeconds) * 1000L);
        curl_easy_setopt(E, CURLOPT_ERRORBUFFER, InTransfer.ErrorText);
        curl_easy_setopt(E, CURLOPT_WRITEFUNCTION, &Receive);
        curl_easy_setopt(E, CURLOPT_WRITEDATA, &InTransfer.Received);

        bool bHasContentType = false;
        for (const auto& [Name, Value] : InRequest.Headers)
        {
            bHasContentType |= curl_strequal(Name.c_str(), "Content-Type") != 0;
            // curl_slist_append copies the text, so the temporary string may go at once.
            InTransfer.Headers = curl_slist_append(InTransfer.Headers, fmt::format("{}: {}", Name, Value).c_str());
        }
        switch (InRequest.Method)
        {
        case Engine::Device::EHttpMethod::Get:
            curl_easy_setopt(E, CURLOPT_HTTPGET, 1L);
            break;
        case Engine::Device::EHttpMethod::Head:
            curl_easy_setopt(E, CURLOPT_NOBODY, 1L);
            break;
        case Engine::Device::EHttpMethod::Post:
            // Curl does not copy what CURLOPT_POSTFIELDS points to, and InRequest is gone when
            // Start returns, so the body moves into the transfer's keeping first.
            InTransfer.Body = InRequest.Body;
            curl_easy_setopt(E, CURLOPT_POST, 1L);
            curl_easy_setopt(E, CURLOPT_POSTFIELDS, InTransfer.Body.c_str());
            // With the size given, a body may hold zero bytes; otherwise curl would measure it
            // with strlen.
            curl_easy_setopt(E, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(InTransfer.Body.size()));
            // curl would name a form as the content of a POST that names none.
            if (!bHasContentType)
                InTransfer.Headers = curl_slist_append(InTransfer.Headers, "Content-Type:");
            // A name without a value removes curl's own header. Left in, "Expect: 100-continue"
            // can hold back a larger body while curl waits for the server's go-ahead.
            InTransfer.Headers = curl_slist_append(InTransfer.Headers, "Expect:");
            break;
        }
        // Set last, because the POST case may still add to the list.
        curl_easy_setopt(E, CURLOPT_HTTPHEADER, InTransfer.Headers);
    }

    // Takes the received body out of the transfer, so it can be called once per transfer. The body
    // is handed over on failures too, such as the page that comes with a 404.
    static HttpResponse ResponseOf(Transfer& InTransfer, CURLcode InCode)
    {
        HttpResponse Response;
        curl_easy_getinfo(InTransfer.Easy, CURLINFO_RESPONSE_CODE, &Response.StatusCode);
        Response.Body = std::move(InTransfer.Received);
        if (InCode != CURLE_OK)
        {
            Response.Result = ResultOf(InCode);
            // Curl fills ErrorText only when it has details; otherwise its general text for the
            // code is used.
            Response.Error = InTransfer.ErrorText[0] ? InTransfer.ErrorText : curl_easy_strerror(InCode);
            return Response;
        }
        // An HTTP error is a completed transfer to curl, so it is told apart here: 404 gives
        // ProtocolError with "HTTP/1.1 404".
        if (Response.StatusCode >= 400)
        {
            Response.Result = EHttpResult::ProtocolError;
            Response.Error = fmt::format("HTTP/1.1 {}", Response.StatusCode);
            return Response;
        }
        Response.Result = EHttpResult::Success;
        return Response;
    }

    /// Hands the refused requests their answer; true when there were any.
    bool AnswerRefused()
    {
        if (RefusedRequests.empty())
            return false;
        // Moved out before any completion runs, so that a completion calling Start with another
        // bad request adds to the emptied list, answered at the next Poll, and not to the one
        // being walked.
        std::vector<Refused> Due = std::move(RefusedRequests);
        RefusedRequests.clear();
        for (Refused& R : Due)
        {
            HttpResponse Response;
            Response.Result = EHttpResult::DataProcessingError;
            Response.Error = std::move(R.Why);
            R.Done(std::move(Response));
        }
        return true;
    }
};

CurlHttpClient::CurlHttpClient() : State(std::make_unique<Impl>())
{
    InitCurlOnce();
    State->Multi = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient()
{
    // Easy handles must leave the multi handle before they are cleaned up, and the multi handle
    // goes last. Completions still pending are dropped without a call.
    for (auto& [Id, T] : State->Transfers)
        curl_multi_remove_handle(State->Multi, T->Easy);
    State->Transfers.clear();
    curl_multi_cleanup(State->Multi);
}

CurlHttpClient::RequestId CurlHttpClient::Start(Engine::Device::HttpRequest InRequest, Completion InDone)
{
    const RequestId Id = ++State->LastId;
    if (std::optional<std::string> Why = Refusal(InRequest))
    {
        State->RefusedRequests.push_back({Id, std::move(*Why), std::move(InDone)});
        return Id;
    }
    auto Made = std::make_unique<Impl::Transfer>();
    Made->Easy = curl_easy_init();
    Made->Done = std::move(InDone);
    State->Configure(*Made, InRequest);
    curl_multi_add_handle(State->Multi, Made->Easy);
    State->Transfers.emplace(Id, std::move(Made));
    return Id;
}

// The completion of a cancelled request is not called. An id that is unknown or already answered
// has no effect.
void CurlHttpClient::Cancel(RequestId InId)
{
    std::erase_if(State->RefusedRequests, [InId](const Impl::Refused& R) { return R.Id == InId; });
    const auto It = State->Transfers.find(InId);
    if (It == State->Transfers.end())
        return;
    curl_multi_remove_handle(State->Multi, It->second->Easy);
    State->Transfers.erase(It);
}

bool CurlHttpClient::Poll()
{
    bool bAnswered = State->AnswerRefused();
    if (State->Transfers.empty())
        return bAnswered;
    int Running = 0;
    curl_multi_perform(State->Multi, &Running);
    int Queued = 0;
    while (CURLMsg* Message = curl_multi_info_read(State->Multi, &Queued))
    {
        if (Message->msg != CURLMSG_DONE)
            continue;
        // Copied now, because the message does not outlive the removal of its handle below.
        const CURLcode Code = Message->data.result;
        // The message names only the easy handle, so the transfer is searched for by it.
        const auto It =
            std::find_if(State->Transfers.begin(), State->Transfers.end(),
                         [Easy = Message->easy_handle](const auto& InEntry) { return InEntry.second->Easy == Easy; });
        if (It == State->Transfers.end())
            continue;
        std::unique_ptr<Impl::Transfer> Finished = std::move(It->second);
        State->Transfers.erase(It);
        curl_multi_remove_handle(State->Multi, Finished->Easy);
        HttpResponse Response = Impl::ResponseOf(*Finished, Code);
        Completion Done = std::move(Finished->Done);
        Finished.reset();
        // The callback may start or cancel transfers; nothing of this one is left to touch.
        Done(std::move(Response));
        bAnswered = true;
    }
    return bAnswered;
}

// Includes refused requests, so a caller that polls until this is zero also gets their answers.
std::size_t CurlHttpClient::ActiveCount() const
{
    return State->Transfers.size() + State->RefusedRequests.size();
}

void CurlHttpClient::WaitForActivity(int InMilliseconds)
{
    // A refusal is ready to be answered by Poll, so there is nothing to wait for.
    if (!State->RefusedRequests.empty())
        return;
    curl_multi_poll(State->Multi, nullptr, 0, InMilliseconds, nullptr);
}

} // namespace Platform
