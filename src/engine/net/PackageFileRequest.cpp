#include "engine/net/PackageFileRequest.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace eng {

WebRequestOperationPtr PackageFileRequest::Read(const std::filesystem::path& path, RequestWorker& worker) {
    auto operation = std::make_shared<WebRequestOperation>(path.string());
    Start(operation, path, worker);
    return operation;
}

void PackageFileRequest::Start(WebRequestOperationPtr operation, std::filesystem::path path,
                               RequestWorker& worker) {
    worker.Post([operation, path = std::move(path)] { ReadNow(path, *operation); },
                [operation] { operation->Abandon(RequestWorker::kAbandonedMessage); });
}

void PackageFileRequest::ReadNow(const std::filesystem::path& path, WebRequestOperation& operation) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) {
        operation.Fail("no such file: " + path.string());
        return;
    }
    if (!std::filesystem::is_regular_file(status)) {
        operation.Fail("not a regular file: " + path.string());
        return;
    }
    // One read of the whole file: package bundles are read this way at every first start.
    std::ifstream in(path, std::ios::binary);
    const auto size = std::filesystem::file_size(path, error);
    if (!error && in.is_open()) {
        operation.bytes.resize(static_cast<std::size_t>(size));
        in.read(reinterpret_cast<char*>(operation.bytes.data()), static_cast<std::streamsize>(size));
    }
    if (error || !in.is_open() || in.bad() || static_cast<std::uintmax_t>(in.gcount()) != size) {
        operation.bytes.clear();
        operation.Fail("cannot read the file: " + path.string());
        return;
    }
    operation.Finish();
}

} // namespace eng
