// quillmark-bench-peak COMMAND [ARG...]: runs COMMAND with standard input and
// output on /dev/null and prints the peak of its resident memory in
// kilobytes, then exits with its status (125 when it could not be run).
//
// The benchmarks start a tool through this small program rather than
// directly: the peak that the system reports for a child counts what the
// process that forked it held at that moment, and the benchmark process
// holds the files of earlier benchmarks.

#include <cstdio>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: quillmark-bench-peak COMMAND [ARG...]\n");
        return 125;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            (void)::dup2(null, STDIN_FILENO);
            (void)::dup2(null, STDOUT_FILENO);
            (void)::dup2(null, STDERR_FILENO);
        }
        ::execv(argv[1], argv + 1);
        ::_exit(125);
    }
    int status = 0;
    struct rusage usage {};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child)
        return 125;
    std::printf("%ld\n", usage.ru_maxrss); // kilobytes on Linux
    return WIFEXITED(status) ? WEXITSTATUS(status) : 125;
}
