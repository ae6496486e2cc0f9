// Runs a program and writes the most memory it held resident at once, in
// kilobytes, as one line on standard output; exits with the program's
// status. Its output goes to /dev/null, its errors to this program's.
//   tessavo_peak_memory PROGRAM [ARGUMENT...]
//
// The benchmarks measure their children through this small process, not
// directly: when a process execs, Linux counts the peak of the memory it
// left (the parent's, for a child spawned with vfork or posix_spawn; its
// copy, for a child of fork) into the new program's maximum resident set,
// so a child of the large benchmark process would report the benchmark's
// peak. The peak of this program, which holds next to nothing, is the floor
// of what it reports instead.
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fputs("usage: tessavo_peak_memory PROGRAM [ARGUMENT...]\n", stderr);
        return 127;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[1], &actions, nullptr, argv + 1, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        errno = spawned;
        std::perror(argv[1]);
        return 127;
    }
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0)
        if (errno != EINTR) {
            std::perror("wait4");
            return 127;
        }
    std::printf("%ld\n", usage.ru_maxrss);  // kilobytes on Linux
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
