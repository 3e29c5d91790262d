// Preloaded into a program (LD_PRELOAD), this ends the program right after its first
// presented frame and reports the CPU time the process had used by then (user and system,
// all threads, from its start): a measure from outside, so the program needs no switch.
// The figure, in seconds, goes to the file named by ZT_FIRST_FRAME_REPORT (else stderr).
#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

struct SDL_Renderer;

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    if (real) real(renderer);
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    const double cpu = double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
                       double(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
    const char* path = std::getenv("ZT_FIRST_FRAME_REPORT");
    std::FILE* out = path && *path ? std::fopen(path, "w") : nullptr;
    std::fprintf(out ? out : stderr, "%.4f\n", cpu);
    if (out) std::fclose(out);
    // At once, without the program's own shutdown: only the way to the first frame counts.
    _exit(0);
}
