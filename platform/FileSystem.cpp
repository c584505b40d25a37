/*
 * Supplies the default bodies of FileSystem's optional operations. The Stat-based conveniences
 * each read one whole status and pass its failure on unchanged. StatMany calls Stat once per path,
 * in order. The volume, free-space and flush defaults answer without touching the disk.
 */
#include "platform/FileSystem.h"

namespace pilkor {

Status FileSystem::Flush(std::string_view, const std::function<void()>&) { return {}; }

std::vector<Result<FileStatus>> FileSystem::StatMany(std::span<const std::string_view> paths) {
    std::vector<Result<FileStatus>> statuses;
    statuses.reserve(paths.size());
    for (std::string_view path : paths) statuses.push_back(Stat(path));
    return statuses;
}

Result<VolumeRules> FileSystem::VolumeRulesAt(std::string_view) {
    VolumeRules rules;
    rules.ignoresCase = IgnoresCase();
    return rules;
}

Result<std::uint64_t> FileSystem::FreeSpaceAt(std::string_view) {
    // The default is a failure rather than zero, so callers read it as unknown room and not as a
    // full disk.
    return MakeFailure(FailureKind::OtherFailure, "", "free space unknown");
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
