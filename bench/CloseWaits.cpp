// A stand-in for a FAT stick mounted with "flush", for hosts where the real
// one cannot run (tests/sticks/run-on-stick needs QEMU): loaded
// with LD_PRELOAD, it makes every close of a file opened for writing under
// PILKOR_CLOSE_WAITS_UNDER wait a tenth of a second in the closing thread, as
// the vfat driver does at the last close of a file written, and refuses
// unnamed files (O_TMPFILE) there, as vfat does. Everything else passes
// through untouched.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <ctime>

namespace {

// The device of the folder named by PILKOR_CLOSE_WAITS_UNDER, or 0.
dev_t WaitingDevice() {
    static const dev_t device = [] {
        const char* under = std::getenv("PILKOR_CLOSE_WAITS_UNDER");
        struct stat status;
        return under && ::stat(under, &status) == 0 ? status.st_dev : dev_t{0};
    }();
    return device;
}

bool OnWaitingDevice(int fd) {
    struct stat status;
    return WaitingDevice() != 0 && ::fstat(fd, &status) == 0 && status.st_dev == WaitingDevice();
}

template <typename Call>
Call Next(const char* name) {
    return reinterpret_cast<Call>(::dlsym(RTLD_NEXT, name));
}

bool UnnamedOnWaitingDevice(int dirFd, const char* path, int flags) {
    if ((flags & O_TMPFILE) != O_TMPFILE || WaitingDevice() == 0) return false;
    struct stat status;
    return ::fstatat(dirFd, path, &status, 0) == 0 && status.st_dev == WaitingDevice();
}

mode_t ModeOf(int flags, va_list args) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

}  // namespace

extern "C" {

int close(int fd) {
    static const auto real = Next<int (*)(int)>("close");
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0 && (flags & O_ACCMODE) != O_RDONLY && OnWaitingDevice(fd)) {
        struct stat status;
        if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
            const struct timespec tenth { 0, 100'000'000 };
            ::nanosleep(&tenth, nullptr);
        }
    }
    return real(fd);
}

int openat(int dirFd, const char* path, int flags, ...) {
    static const auto real = Next<int (*)(int, const char*, int, ...)>("openat");
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    if (UnnamedOnWaitingDevice(dirFd, path, flags)) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return real(dirFd, path, flags, mode);
}

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    return openat(AT_FDCWD, path, flags, mode);
}

// The same entry points under their large-file names.
int open64(const char* path, int flags, ...) __attribute__((alias("open")));
int openat64(int dirFd, const char* path, int flags, ...) __attribute__((alias("openat")));
}
