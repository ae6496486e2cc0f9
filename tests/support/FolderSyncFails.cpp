// Loaded into a program (LD_PRELOAD) by tests: syncing a folder fails as on
// a failing disk, with EIO; every other fsync goes through. Only programs
// that a test starts ever load it.
#include <cerrno>

#include <dlfcn.h>
#include <sys/stat.h>

extern "C" int fsync(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        errno = EIO;
        return -1;
    }
    using Fsync = int (*)(int);
    static const auto next = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    return next ? next(fd) : 0;
}
