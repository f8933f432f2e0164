#include "engine/net/HttpTransfer.h"

#include <algorithm>

namespace eng {

HttpTransfer::HttpTransfer(WebRequestOperationPtr operation, const WebRequestOptions& options)
    : _operation(std::move(operation)), _easy(curl_easy_init()) {
    CURL* easy = _easy.get();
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
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeout.count()));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, ""); // any encoding curl can decode
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Glintra");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, _errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpTransfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &HttpTransfer::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
}

std::size_t HttpTransfer::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto& bytes = static_cast<HttpTransfer*>(self)->_operation->bytes;
    bytes.insert(bytes.end(), data, data + size * count);
    return size * count;
}

int HttpTransfer::OnProgress(void* self, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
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
    _operation->responseCode = status;
    if (result != CURLE_OK) {
        Fail(CurlError(result));
    } else if (status >= 400) {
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
    const std::string detail = _errorBuffer[0] != '\0' ? _errorBuffer : curl_easy_strerror(result);
    return "curl error " + std::to_string(static_cast<int>(result)) + ": " + detail;
}

} // namespace eng
