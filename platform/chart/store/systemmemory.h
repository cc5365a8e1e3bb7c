#pragma once

#include <cstdint>

// What the operating system tells of its memory: the one place of the chart's
// store that asks it.
namespace vlnoska {

struct SystemMemory {
    std::uint64_t physicalBytes = 0;  // installed memory; 0 when unknown
    std::uint64_t availableBytes = 0; // what can still be had without swapping (Linux MemAvailable)
    bool availableKnown = false;      // false where the system does not tell (macOS, WebAssembly)
};

// Asks the system now: Linux /proc/meminfo, Windows GlobalMemoryStatusEx,
// elsewhere the physical pages of sysconf and no available figure.
SystemMemory QuerySystemMemory();

// Hands memory that the program has freed back to the system, so that the
// process's resident size falls after a large release (glibc keeps freed
// small blocks in its heap otherwise). Does nothing where the allocator has
// no such call.
void ReturnFreedMemory();

} // namespace vlnoska
