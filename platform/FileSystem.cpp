#include "platform/FileSystem.h"

namespace pilkor {

Result<FolderContents> FileSystem::ListFolder(std::string_view folder, std::string_view filePattern) {
    auto folders = ListFolders(folder);
    if (!folders) return folders.failure();
    auto files = ListFiles(folder, filePattern);
    if (!files) return files.failure();
    return FolderContents{std::move(folders).value(), std::move(files).value()};
}

Status FileSystem::CopyWithSize(std::string_view source, std::string_view destination,
                                std::optional<std::uint64_t>& writtenSize, bool) {
    writtenSize.reset();
    return Copy(source, destination);
}

Result<FileTime> FileSystem::ModificationTime(std::string_view path) {
    auto status = Stat(path);
    if (!status) return status.failure();
    return status->modified;
}

Result<std::uint64_t> FileSystem::Size(std::string_view path) {
    auto status = Stat(path);
    if (!status) return status.failure();
    return status->size;
}

Result<std::uint32_t> FileSystem::Attributes(std::string_view path) {
    auto status = Stat(path);
    if (!status) return status.failure();
    return status->attributes;
}

}  // namespace pilkor
