#include "platform/chart/store/systemmemory.h"

#include <cstdio>
#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vlnoska {

namespace {

#if !defined(_WIN32)
// Installed memory from sysconf, or 0 where it does not tell.
std::uint64_t PhysicalPagesBytes()
{
#if defined(_SC_PHYS_PAGES) && defined(_SC_PAGESIZE)
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageBytes = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageBytes > 0)
        return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageBytes);
#endif
    return 0;
}
#endif

#if defined(__linux__)
// MemTotal and MemAvailable from /proc/meminfo (kB there); false when the file
// cannot be read or lacks either line (kernels before 3.14 have no MemAvailable).
bool ReadMemInfo(SystemMemory& memory)
{
    std::FILE* file = std::fopen("/proc/meminfo", "r");
    if (file == nullptr)
        return false;
    bool total = false;
    bool available = false;
    char line[256];
    while (std::fgets(line, sizeof line, file) != nullptr) {
        unsigned long long kilobytes = 0;
        if (std::sscanf(line, "MemTotal: %llu kB", &kilobytes) == 1) {
            memory.physicalBytes = kilobytes * 1024;
            total = true;
        } else if (std::sscanf(line, "MemAvailable: %llu kB", &kilobytes) == 1) {
            memory.availableBytes = kilobytes * 1024;
            available = true;
        }
    }
    std::fclose(file);
    memory.availableKnown = available;
    return total;
}
#endif

} // namespace

SystemMemory QuerySystemMemory()
{
    SystemMemory memory;
#if defined(_WIN32)
    MEMORYSTATUSEX status;
    status.dwLength = sizeof status;
    if (GlobalMemoryStatusEx(&status)) {
        memory.physicalBytes = status.ullTotalPhys;
        memory.availableBytes = status.ullAvailPhys; // free and standby pages, as MemAvailable counts
        memory.availableKnown = true;
    }
#else
#if defined(__linux__)
    if (ReadMemInfo(memory))
        return memory;
    memory = SystemMemory();
#endif
    memory.physicalBytes = PhysicalPagesBytes();
#endif
    return memory;
}

void ReturnFreedMemory()
{
#if defined(__GLIBC__)
    // Gives back every whole free page of the heaps (in the middle too, by
    // madvise), not only the top: the chunks freed by a Clear lie all over.
    malloc_trim(0);
#endif
}

} // namespace vlnoska
