/*
 * Runs one request on a libcurl easy handle and writes the outcome into its WebRequestOperation.
 * The constructor gives curl raw pointers to this object and its error buffer, so the object must
 * stay in place until the transfer has ended. While curl works, OnBody appends to the operation's
 * bytes and OnProgress updates its progress. OnBody merely notes why it refused data; Complete
 * later turns that note, curl's result and the HTTP status into one outcome.
 */
#include "engine/net/HttpTransfer.h"

#include <algorithm>
#include <chrono>
#include <exception>

namespace eng {

HttpTransfer::HttpTransfer(WebRequestOperationPtr operation, const WebRequestOptions& options)
    : _operation(std::move(operation)), _easy(curl_easy_init()) {
    CURL* easy = _easy.get();
    // The owner has to check Handle() for null before adding it to a multi handle.
    if (easy == nullptr) {
        return;
    }
    curl_easy_setopt(easy, CURLOPT_URL, _operation->Url().c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L); // worker thread: no SIGALRM for name look-ups
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    // Neither the first address nor a redirect may leave http(s), e.g. for file://.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    SetTimeouts(options);
    // A stalled server is given up after a while; a bound on the size keeps a huge answer out of memory
    // (curl refuses early when the length is announced; OnBody counts what is decoded).
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, std::max(1L, options.lowSpeedBytesPerSecond));
    // curl switches the stall check off when the speed or the time is 0, so both are raised to at
    // least 1.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME,
                     static_cast<long>(std::max<std::int64_t>(1, options.lowSpeedTime.count())));
    // A limit of 0 selects the default; passed on to curl it would mean no limit.
    _maxBytes =
        options.maxResponseBytes > 0 ? options.maxResponseBytes : WebRequestOptions{}.maxResponseBytes;
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_maxBytes));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, ""); // any encoding curl can decode
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Glintra");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, _errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpTransfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &HttpTransfer::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    // curl calls the progress function only while NOPROGRESS is 0.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    // Without a method nothing more is set, and curl sends its default GET.
    if (!_operation->upload.method.empty()) {
        SetUpload(_operation->upload);
    }
}

void HttpTransfer::SetUpload(const WebRequestOperation::Upload& upload) {
    CURL* easy = _easy.get();
    if (upload.method == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L); // only the headers: a GET has no body
    } else {
        // The size must be set before COPYPOSTFIELDS, which copies that many bytes at once;
        // without it the copy would end at the first zero byte in the body.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(upload.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, upload.body.c_str());
        // The post fields already make this a POST with a body; for a method such as PUT only the
        // word in the request line is replaced.
        if (upload.method != "POST") {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, upload.method.c_str());
        }
    }
    curl_slist* list = nullptr;
    auto add = [&list](const std::string& line) {
        // A failed append returns null and leaves the list as it was, so the old head is kept
        // instead of being overwritten.
        if (curl_slist* grown = curl_slist_append(list, line.c_str())) {
            list = grown;
        }
    };
    if (!upload.contentType.empty()) {
        add("Content-Type: " + upload.contentType);
    }
    add("Expect:"); // no 100-continue round trip before a body
    for (const std::string& header : upload.headers) {
        add(header);
    }
    _headers.reset(list);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
}

void HttpTransfer::SetTimeouts(const WebRequestOptions& options) {
    const WebRequestOptions defaults;
    // Zero or negative values take the defaults, because curl does not read 0 as "at once".
    auto connect = options.connectTimeout.count() > 0 ? options.connectTimeout : defaults.connectTimeout;
    auto whole = options.timeout.count() > 0 ? options.timeout : defaults.timeout;
    if (options.deadline) {
        // A deadline already past still leaves 1 ms, since a total time-out of 0 would mean no
        // time-out to curl.
        const auto left =
            std::max(std::chrono::milliseconds(1), std::chrono::duration_cast<std::chrono::milliseconds>(
                                                       *options.deadline - std::chrono::steady_clock::now()));
        // Compared before `whole` is capped, or it could not be true. With a 30 s time-out and 12
        // s left, the flag is set and `whole` becomes 12 s; a 5 s connect time-out stays 5 s.
        _deadlineBound = left < whole;
        whole = std::min(whole, left);
        connect = std::min(connect, left);
    }
    curl_easy_setopt(_easy.get(), CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connect.count()));
    curl_easy_setopt(_easy.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(whole.count()));
}

std::size_t HttpTransfer::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto* transfer = static_cast<HttpTransfer*>(self);
    auto& bytes = transfer->_operation->bytes;
    const std::size_t length = size * count;
    // The limit itself is allowed: with 90 of 100 bytes stored, a block of 10 is kept and one of
    // 11 is refused.
    if (bytes.size() + length > transfer->_maxBytes) {
        transfer->_tooLarge = true;
        return 0; // curl ends the transfer with a write error
    }
    try {
        bytes.insert(bytes.end(), data, data + length);
    } catch (const std::exception& e) { // never through curl's C frames
        transfer->_bodyFailure = std::string("the answer cannot be kept: ") + e.what();
        return 0;
    }
    return length;
}

int HttpTransfer::OnProgress(void* self, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    // The total is 0 while the length is unknown, and progress then stays where it was.
    if (total > 0) {
        // Below 1 until finished: 1 means done.
        const float progress = std::min(0.99f, static_cast<float>(now) / static_cast<float>(total));
        static_cast<HttpTransfer*>(self)->_operation->SetProgress(progress);
    }
    return 0;
}

void HttpTransfer::Complete(CURLcode result) {
    long status = 0;
    curl_easy_getinfo(_easy.get(), CURLINFO_RESPONSE_CODE, &status);
    // Stored before the outcome is chosen, so failed operations carry it too; it is 0 when no
    // response arrived.
    _operation->responseCode = status;
    // OnBody's refusals are tested first, because curl reports them only as a general write error.
    if (_tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        // Swapping with an empty vector gives the memory back, which clear() need not do.
        std::vector<std::uint8_t>().swap(_operation->bytes);
        Fail("the answer is larger than " + std::to_string(_maxBytes) + " bytes");
    } else if (!_bodyFailure.empty()) {
        std::vector<std::uint8_t>().swap(_operation->bytes);
        Fail(_bodyFailure);
    } else if (result == CURLE_OPERATION_TIMEDOUT && _deadlineBound) {
        Fail("the time limit set for the request was reached (" + CurlError(result) + ")");
    } else if (result != CURLE_OK) {
        Fail(CurlError(result));
    } else if (status >= 400) {
        // curl counts a 404 as a successful transfer, so the status is checked here; the body
        // received stays in the operation.
        Fail("HTTP status " + std::to_string(status));
    } else {
        _operation->Finish();
    }
}

void HttpTransfer::Abandon(const std::string& reason) {
    _operation->Abandon(reason);
}

void HttpTransfer::Fail(const std::string& reason) {
    _operation->Fail(reason);
}

std::string HttpTransfer::CurlError(CURLcode result) const {
    // The buffer holds detail about this transfer but can be empty; curl's general text for the
    // code then stands in.
    const std::string detail = _errorBuffer[0] != '\0' ? _errorBuffer : curl_easy_strerror(result);
    return "curl error " + std::to_string(static_cast<int>(result)) + ": " + detail;
}

} // namespace eng
