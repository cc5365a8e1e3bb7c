#include "platform/chart/store/cachelineallocator.h"

#include <cstdint>
#include <sys/mman.h>

namespace vlnoska {

void PopulatePages(void* p, std::size_t bytes) noexcept
{
#ifdef MADV_POPULATE_WRITE // Linux 5.14 and later
    // Only the whole pages within the block: the pages at its ends may hold
    // other blocks, which must not be touched.
    constexpr std::uintptr_t page = 4096;
    const auto begin = (reinterpret_cast<std::uintptr_t>(p) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(p) + bytes) & ~(page - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE); // a hint; errors are ignored
#else
    (void)p;
    (void)bytes;
#endif
}

} // namespace vlnoska
