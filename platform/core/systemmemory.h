#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// What the operating system tells of its memory, and handing freed memory
// back to it: the program's whole-process memory services, beside the other
// calls to the operating system. The chart's point budget asks them; Clear
// gives the points' memory back through them.
namespace vlnoska {

struct SystemMemory {
    std::uint64_t physicalBytes = 0;  // installed memory, bytes; 0 when unknown
    std::uint64_t availableBytes = 0; // what can still be had without swapping (Linux MemAvailable), bytes
    bool availableKnown = false;      // false where the system does not tell (macOS, WebAssembly)

    friend bool operator==(const SystemMemory&, const SystemMemory&) = default;
};

// Asks the system now: Linux /proc/meminfo, Windows GlobalMemoryStatusEx,
// elsewhere the physical pages of sysconf and no available figure.
SystemMemory QuerySystemMemory();

// The text of Linux's /proc/meminfo read into the figures: MemTotal as the
// installed memory, MemAvailable (kernels before 3.14 have none) as the
// available memory. Empty when the text has no readable MemTotal line.
// A figure beyond 2^64 bytes is capped at 2^64 - 1 bytes.
//   "MemTotal:  8000000 kB\nMemAvailable: 4000000 kB\n"
//     -> physical 8192000000, available 4096000000, availableKnown
//   "MemTotal:  8000000 kB\n" -> physical 8192000000, availableKnown false
std::optional<SystemMemory> ParseMemInfo(std::string_view text);

// Hands memory that the program has freed back to the system, so that the
// process's resident size falls after a large release (glibc keeps freed
// small blocks in its heap otherwise). Does nothing where the allocator has
// no such call.
void ReturnFreedMemory();

} // namespace vlnoska
