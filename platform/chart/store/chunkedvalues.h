#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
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
        return chunks_[i >> ChunkBits].get() + offset;
    }

    // Where value i lies in memory (for a prefetch); requires i < Size().
    const double* Address(std::size_t i) const { return chunks_[i >> ChunkBits].get() + (i & (ChunkSize - 1)); }

    std::size_t MemoryBytes() const
    {
        return sizeof(*this) + chunks_.capacity() * sizeof(chunks_[0]) + capacity_ * sizeof(double);
    }

private:
    struct FreeChunk {
        std::size_t count = 0; // values the chunk was allocated for
        void operator()(double* p) const { CacheLineAllocator<double>().deallocate(p, count); }
    };
    using Chunk = std::unique_ptr<double[], FreeChunk>;

    static Chunk NewChunk(std::size_t n) { return Chunk(CacheLineAllocator<double>().allocate(n), FreeChunk{n}); }

    void Grow()
    {
        if (capacity_ < ChunkSize) {
            // The first chunk doubles until it is a full chunk.
            const std::size_t n = capacity_ == 0 ? FirstCapacity : capacity_ * 2;
            Chunk bigger = NewChunk(n);
            if (size_ > 0)
                std::copy_n(chunks_[0].get(), size_, bigger.get());
            if (chunks_.empty())
                chunks_.push_back(std::move(bigger));
            else
                chunks_[0] = std::move(bigger);
            capacity_ = n;
            return;
        }
        chunks_.push_back(NewChunk(ChunkSize));
        capacity_ += ChunkSize;
    }

    std::vector<Chunk> chunks_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0; // values
};

} // namespace vlnoska
