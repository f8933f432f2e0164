#include "content/BinaryFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

std::optional<std::vector<std::uint8_t>> BinaryFile::Read(const std::filesystem::path& path_,
                                                          std::string& strError_) {
    std::ifstream in(path_, std::ios::binary | std::ios::ate);
    if (!in) {
        strError_ = std::strerror(errno);
        return std::nullopt;
    }
    const std::streamoff size = in.tellg();
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size > 0 ? size : 0));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        strError_ = "read failed";
        return std::nullopt;
    }
    return bytes;
}

bool BinaryFile::Write(const std::filesystem::path& path_, std::span<const std::uint8_t> bytes_,
                       std::string& strError_) {
    std::filesystem::path part = path_;
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out) {
            strError_ = std::strerror(errno);
            return false;
        }
        out.write(reinterpret_cast<const char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
        out.close();
        if (!out) {
            strError_ = std::string("write failed: ") + std::strerror(errno);
            std::error_code ignored;
            std::filesystem::remove(part, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(part, path_, error);
    if (error) {
        strError_ = error.message();
        std::filesystem::remove(part, error);
        return false;
    }
    return true;
}
