#pragma once

#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

#include "platform/chart/store/cachelineallocator.h"

// An append-only sequence of doubles kept in chunks of ChunkSize values that
// never move once full: growing copies at most one chunk and leaves at most
// one chunk of unused room. The first chunk starts small and doubles up to
// ChunkSize, so short sequences stay small. Chunks start on a cache line, so
// the values of an aligned block of 8 share one line.
namespace vlnoska {

class ChunkedValues {
public:
    static constexpr std::size_t ChunkBits = 12;
    static constexpr std::size_t ChunkSize = std::size_t{1} << ChunkBits; // values
    static constexpr std::size_t FirstCapacity = 16;                      // values

    ChunkedValues() = default;
    ChunkedValues(const ChunkedValues&) = delete;
    ChunkedValues& operator=(const ChunkedValues&) = delete;
    ChunkedValues(ChunkedValues&& other) noexcept
        : chunks_(std::exchange(other.chunks_, {})),
          size_(std::exchange(other.size_, 0)),
          capacity_(std::exchange(other.capacity_, 0))
    {
    }
    ChunkedValues& operator=(ChunkedValues&& other) noexcept
    {
        ChunkedValues moved(std::move(other));
        std::swap(chunks_, moved.chunks_);
        std::swap(size_, moved.size_);
        std::swap(capacity_, moved.capacity_);
        return *this;
    }
    ~ChunkedValues()
    {
        for (std::size_t k = 0; k < chunks_.size(); ++k)
            Allocator().deallocate(chunks_[k], ChunkCapacity(k));
    }

    void PushBack(double value)
    {
        if (size_ == capacity_)
            Grow();
        chunks_[size_ >> ChunkBits][size_ & (ChunkSize - 1)] = value;
        ++size_;
    }

    // Removes the last value (keeping its room); requires Size() > 0.
    void PopBack() { --size_; }

    std::size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }
    double operator[](std::size_t i) const { return chunks_[i >> ChunkBits][i & (ChunkSize - 1)]; }
    double Front() const { return (*this)[0]; }
    double Back() const { return (*this)[size_ - 1]; }

    // The values from i on that lie next to each other in memory (up to the
    // end of i's chunk or of the sequence): their count goes to `count`.
    // Requires i < Size().
    const double* Run(std::size_t i, std::size_t& count) const
    {
        const std::size_t offset = i & (ChunkSize - 1);
        count = std::min(ChunkSize - offset, size_ - i);
        return chunks_[i >> ChunkBits] + offset;
    }

    // Where value i lies in memory (for a prefetch); requires i < Size().
    const double* Address(std::size_t i) const { return chunks_[i >> ChunkBits] + (i & (ChunkSize - 1)); }

    std::size_t MemoryBytes() const
    {
        return sizeof(*this) + chunks_.capacity() * sizeof(chunks_[0]) + capacity_ * sizeof(double);
    }

private:
    // Plain pointers, freed by the destructor: a chunk's size follows from its
    // place, and a pointer of 8 bytes keeps finding a value's chunk a single
    // scaled load (a unique_ptr carrying the size cost the redraw 1% more
    // instructions).
    using Allocator = CacheLineAllocator<double>;

    // Values chunk k was allocated for.
    std::size_t ChunkCapacity(std::size_t k) const { return k == 0 ? std::min(capacity_, ChunkSize) : ChunkSize; }

    // Makes room for one more value. Out of line: inlined, its allocation
    // and copy took registers from PushBack's common path, which then saved
    // and restored four more of them on every append (19 more instructions
    // per appended point, 207k against 171k with Grow called: callgrind
    // --toggle-collect='*AddXY*' chart-bench 64 1000 1, Release).
    void Grow();

    std::vector<double*> chunks_; // each starts on a cache line
    std::size_t size_ = 0;
    std::size_t capacity_ = 0; // values
};

} // namespace vlnoska
