#include "engine/net/WebRequest.h"

#include "engine/net/PackageFileRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>

namespace eng {

namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct CurlStringDeleter {
    void operator()(char* text) const { curl_free(text); }
};

bool IsSchemeCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.';
}

// One URL part, or none when curl has no such part.
std::optional<std::string> UrlPart(CURLU* url, CURLUPart part, unsigned int flags) {
    char* raw = nullptr;
    if (curl_url_get(url, part, &raw, flags) != CURLUE_OK) {
        return std::nullopt;
    }
    // curl allocates the part, so it is owned here until copied and then released with curl_free.
    const std::unique_ptr<char, CurlStringDeleter> text(raw);
    return std::string(text.get());
}

} // namespace

WebRequestOperationPtr WebRequest::Get(const std::string& url, const WebRequestOptions& options,
                                       RequestWorker& worker) {
    auto operation = std::make_shared<WebRequestOperation>(url);
    const std::string scheme = Scheme(url);
    // Tested before routing because PackageFileRequest is handed no options: a file read can be
    // stopped by its deadline here.
    if (options.deadline && *options.deadline <= std::chrono::steady_clock::now()) {
        operation->Fail("the time limit set for the request has passed");
    } else if (scheme == "http" || scheme == "https") {
        worker.SubmitHttp(operation, options);
    } else if (scheme.empty()) {
        PackageFileRequest::Start(operation, url, worker);
    } else if (scheme != "file") {
        operation->Fail("unsupported address scheme \"" + scheme + "\"");
    } else if (const std::optional<std::string> path = FileUrlPath(url)) {
        PackageFileRequest::Start(operation, *path, worker);
    } else {
        operation->Fail("malformed file address");
    }
    return operation;
}

WebRequestOperationPtr WebRequest::Send(const std::string& url, WebRequestOperation::Upload upload,
                                        const WebRequestOptions& options, RequestWorker& worker) {
    auto operation = std::make_shared<WebRequestOperation>(url);
    if (upload.method.empty()) {
        upload.method = "POST";
    }
    // Must be set before SubmitHttp hands the operation to the worker thread.
    operation->upload = std::move(upload);
    const std::string scheme = Scheme(url);
    if (scheme != "http" && scheme != "https") {
        operation->Fail("only http(s) addresses take an upload");
    } else if (options.deadline && *options.deadline <= std::chrono::steady_clock::now()) {
        operation->Fail("the time limit set for the request has passed");
    } else {
        worker.SubmitHttp(operation, options);
    }
    return operation;
}

std::string WebRequest::Scheme(std::string_view url) {
    const std::size_t separator = url.find("://");
    if (separator == std::string_view::npos || separator == 0 ||
        std::isalpha(static_cast<unsigned char>(url.front())) == 0 ||
        !std::all_of(url.begin(), url.begin() + static_cast<std::ptrdiff_t>(separator), IsSchemeCharacter)) {
        return {};
    }
    std::string scheme(url.substr(0, separator));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

std::optional<std::string> WebRequest::FileUrlPath(const std::string& url) {
    const std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    // The parser handle can be null when curl runs out of memory; that ends like a malformed
    // address.
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        return std::nullopt;
    }
    const std::optional<std::string> host = UrlPart(parsed.get(), CURLUPART_HOST, 0);
    if (host && !host->empty() && *host != "localhost") {
        return std::nullopt;
    }
    // Decoding turns "%20" into a space. Get passes a plain path on undecoded, so there "%20"
    // stays three characters.
    return UrlPart(parsed.get(), CURLUPART_PATH, CURLU_URLDECODE);
}

} // namespace eng
