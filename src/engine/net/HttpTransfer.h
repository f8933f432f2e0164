#pragma once

#include "engine/net/WebRequestOperation.h"
#include "engine/net/WebRequestOptions.h"

#include <curl/curl.h>

#include <cstdint>
#include <memory>
#include <string>

namespace eng {

/// One http(s) download on a libcurl easy handle: sets the handle up, collects the body and writes the
/// result into its operation when curl reports the end. Lives on the request worker's thread.
class HttpTransfer {
public:
    /// Prepares the download of `operation`'s address; Handle() is null when libcurl refused it.
    HttpTransfer(WebRequestOperationPtr operation, const WebRequestOptions& options);
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    /// The easy handle to add to a multi handle.
    [[nodiscard]] CURL* Handle() const { return _easy.get(); }
    /// Writes the outcome of curl's `result` into the operation and finishes it.
    void Complete(CURLcode result);
    /// Finishes the operation as dropped, without logging.
    void Abandon(const std::string& reason);
    /// Finishes the operation as failed (logged).
    void Fail(const std::string& reason);

private:
    struct EasyDeleter {
        void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
    };
    struct HeaderListDeleter {
        void operator()(curl_slist* list) const { curl_slist_free_all(list); }
    };

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
    static int OnProgress(void* self, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t);
    [[nodiscard]] std::string CurlError(CURLcode result) const;
    /// Sets the time-outs, capped by the deadline when there is one.
    void SetTimeouts(const WebRequestOptions& options);
    /// Sets the method, body and headers of an upload.
    void SetUpload(const WebRequestOperation::Upload& upload);

    WebRequestOperationPtr _operation;
    std::unique_ptr<CURL, EasyDeleter> _easy;
    std::unique_ptr<curl_slist, HeaderListDeleter> _headers; // must outlive the transfer
    char _errorBuffer[CURL_ERROR_SIZE] = {};
    std::uint64_t _maxBytes = 0;
    bool _tooLarge = false;      // the body passed the limit and was dropped
    bool _deadlineBound = false; // the request's deadline came before its own time-out
    std::string _bodyFailure;    // why the body could not be kept, when it could not
};

} // namespace eng
