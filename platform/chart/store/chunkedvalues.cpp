#include "platform/chart/store/chunkedvalues.h"

namespace vlnoska {

void ChunkedValues::Grow()
{
    if (capacity_ < ChunkSize) {
        // The first chunk doubles until it is a full chunk.
        if (chunks_.empty())
            chunks_.reserve(1);
        const std::size_t n = capacity_ == 0 ? FirstCapacity : capacity_ * 2;
        double* bigger = Allocator().allocate(n);
        if (chunks_.empty()) {
            chunks_.push_back(bigger); // no allocation: room reserved
        } else {
            std::copy_n(chunks_[0], size_, bigger);
            Allocator().deallocate(chunks_[0], capacity_);
            chunks_[0] = bigger;
        }
        capacity_ = n;
        return;
    }
    // Room for the pointer first: a failure then leaves no chunk to free.
    if (chunks_.size() == chunks_.capacity())
        chunks_.reserve(2 * chunks_.capacity());
    chunks_.push_back(Allocator().allocate(ChunkSize));
    capacity_ += ChunkSize;
}

} // namespace vlnoska
