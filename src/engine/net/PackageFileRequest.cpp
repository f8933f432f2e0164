/*
 * Reads local files on the request worker and ends the operation as a download would. Read creates
 * the operation, Start posts the job, and ReadNow does the blocking read on whichever thread calls
 * it.
 */
#include "engine/net/PackageFileRequest.h"

#include "engine/storage/LocalFile.h"

namespace eng {

WebRequestOperationPtr PackageFileRequest::Read(const std::filesystem::path& path, RequestWorker& worker) {
    auto operation = std::make_shared<WebRequestOperation>(path.string());
    Start(operation, path, worker);
    return operation;
}

void PackageFileRequest::Start(WebRequestOperationPtr operation, std::filesystem::path path,
                               RequestWorker& worker) {
    // Both callbacks share ownership of the operation, so it outlives a caller that drops it; the
    // worker runs one or the other.
    worker.Post([operation, path = std::move(path)] { ReadNow(path, *operation); },
                [operation] { operation->Abandon(RequestWorker::kAbandonedMessage); });
}

void PackageFileRequest::ReadNow(const std::filesystem::path& path, WebRequestOperation& operation) {
    std::string error;
    switch (LocalFile::Read(path, kMaxBytes, operation.bytes, error)) {
    case LocalFile::ReadStatus::Read:
        operation.Finish();
        return;
    case LocalFile::ReadStatus::Missing:
        operation.Fail("no such file: " + path.string());
        return;
    // Both cases go on to the message below the switch, which adds LocalFile's error text.
    case LocalFile::ReadStatus::Damaged:
    case LocalFile::ReadStatus::Unreadable:
        break;
    }
    operation.Fail("cannot read the file: " + path.string() + " (" + error + ")");
}

} // namespace eng
