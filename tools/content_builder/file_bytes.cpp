#include "tools/content_builder/file_bytes.h"

#include <fstream>
#include <system_error>

namespace tools {

engine::Result<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& file) {
    std::error_code code;
    const auto size = std::filesystem::file_size(file, code);
    if (code) {
        return engine::Fail(file.string() + ": cannot be read: " + code.message());
    }
    std::vector<std::uint8_t> bytes(size);
    std::ifstream in(file, std::ios::binary);
    if (!in ||
        (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))) {
        return engine::Fail(file.string() + ": cannot be read");
    }
    return bytes;
}

engine::Result<void> WriteFileBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    std::error_code code;
    std::filesystem::create_directories(file.parent_path(), code);
    if (code) {
        return engine::Fail(file.parent_path().string() + ": cannot be created: " + code.message());
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        return engine::Fail(file.string() + ": cannot be written");
    }
    return {};
}

} // namespace tools
