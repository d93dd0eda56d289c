#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app.h"
#include "atomic_write.h"
#include "fs_scope.h"

namespace shell {

// Replaces a file's content whole; answers the error text on failure.
using WriteFile = std::function<std::optional<std::string>(const std::filesystem::path&, std::string_view)>;

// From this many bytes a write is large: its flush can take long enough that
// nothing else should wait behind it.
inline constexpr size_t kLargeWriteBytes = 256 * 1024;

// The "fs" commands. Every path is checked against the scope on the event
// loop after it has been resolved, and the command acts on the resolved path.
// The work runs off the event loop in lanes (see FileWorker): writes the
// page marks with `journal: true` in one, writes of at least
// `kLargeWriteBytes` in another, the rest in a third; the commands on one
// path run in the order they arrive, so writes to one path land in the order
// they were issued. Each write is `write` (atomic, flushed to disk), and
// answered once it has returned. Answers come back through the platform's
// event loop.
std::unique_ptr<Plugin> make_fs_plugin(std::shared_ptr<FsScope> scope, WriteFile write = atomic_write);

// What reading a named pipe, a device or a socket is refused with: the file
// commands read regular files only.
inline constexpr const char* kNotRegularFile = "Not a regular file";

// What a write given an expected stamp is refused with, followed by the path,
// when the file is no longer the one the page read or wrote.
inline constexpr const char* kChangedOnDisk = "changed on disk: ";

// A file's stamp: its size, modification time to the nanosecond, device and
// inode. A save replaces the file (a new inode), so any write by another
// program or window changes it. Nothing when the file cannot be stat'ed.
std::string stamp_of(const struct ::stat& info);
std::optional<std::string> file_stamp(const std::filesystem::path& path);

// The bytes of the regular file at `path` (at most `length` of them from
// `offset`), or nothing with the error text. Never waits to open: anything
// but a regular file is refused at once.
inline constexpr uint64_t kWholeFile = UINT64_MAX;
std::optional<std::string> read_regular_file(const std::filesystem::path& path, std::string& error, uint64_t offset = 0,
                                             uint64_t length = kWholeFile);

}  // namespace shell
