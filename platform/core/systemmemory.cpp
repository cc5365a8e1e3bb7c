#include "platform/core/systemmemory.h"

#include <cstdio>
#include <limits>
#include <string>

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

constexpr std::uint64_t MaxBytes = std::numeric_limits<std::uint64_t>::max();

// The figure of a meminfo line "Key:   12345 kB" whose key is `key`, in bytes
// (capped at MaxBytes); empty when the line has another key or is not of that
// form.
std::optional<std::uint64_t> KilobytesLine(std::string_view line, std::string_view key)
{
    if (!line.starts_with(key) || line.size() == key.size() || line[key.size()] != ':')
        return std::nullopt;
    std::size_t at = key.size() + 1;
    auto skipBlanks = [&] {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;
    };
    skipBlanks();
    const std::size_t digitsFrom = at;
    std::uint64_t kilobytes = 0;
    bool capped = false;
    for (; at < line.size() && line[at] >= '0' && line[at] <= '9'; ++at) {
        const auto digit = static_cast<std::uint64_t>(line[at] - '0');
        if (kilobytes > (MaxBytes - digit) / 10)
            capped = true;
        else
            kilobytes = kilobytes * 10 + digit;
    }
    if (at == digitsFrom)
        return std::nullopt;
    skipBlanks();
    if (line.substr(at) != "kB")
        return std::nullopt;
    if (capped || kilobytes > MaxBytes / 1024)
        return MaxBytes;
    return kilobytes * 1024;
}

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
// The whole text of /proc/meminfo, or an empty text when it cannot be read.
std::string ReadMemInfoFile()
{
    std::string text;
    std::FILE* file = std::fopen("/proc/meminfo", "r");
    if (file == nullptr)
        return text;
    char block[4096];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0)
        text.append(block, got);
    std::fclose(file);
    return text;
}
#endif

} // namespace

std::optional<SystemMemory> ParseMemInfo(std::string_view text)
{
    std::optional<std::uint64_t> total;
    std::optional<std::uint64_t> available;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!total)
            total = KilobytesLine(line, "MemTotal");
        if (!available)
            available = KilobytesLine(line, "MemAvailable");
    }
    if (!total)
        return std::nullopt;
    SystemMemory memory;
    memory.physicalBytes = *total;
    if (available) {
        memory.availableBytes = *available;
        memory.availableKnown = true;
    }
    return memory;
}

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
    if (const std::optional<SystemMemory> read = ParseMemInfo(ReadMemInfoFile()))
        return *read;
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
