#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

// An append-only sequence of doubles kept in chunks of ChunkSize values that
// never move once full: growing copies at most one chunk and leaves at most
// one chunk of unused room. The first chunk starts small and doubles up to
// ChunkSize, so short sequences stay small.
namespace vlnoska {

class ChunkedValues {
public:
    static constexpr std::size_t ChunkBits = 12;
    static constexpr std::size_t ChunkSize = std::size_t{1} << ChunkBits; // values
    static constexpr std::size_t FirstCapacity = 16;                       // values

    void PushBack(double value)
    {
        if (size_ == capacity_)
            Grow();
        chunks_[size_ >> ChunkBits][size_ & (ChunkSize - 1)] = value;
        ++size_;
    }

    std::size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }
    double operator[](std::size_t i) const { return chunks_[i >> ChunkBits][i & (ChunkSize - 1)]; }
    double Front() const { return (*this)[0]; }
    double Back() const { return (*this)[size_ - 1]; }

    std::size_t MemoryBytes() const
    {
        return sizeof(*this) + chunks_.capacity() * sizeof(chunks_[0]) + capacity_ * sizeof(double);
    }

private:
    void Grow()
    {
        if (capacity_ < ChunkSize) {
            // The first chunk doubles until it is a full chunk.
            const std::size_t n = capacity_ == 0 ? FirstCapacity : capacity_ * 2;
            auto bigger = std::make_unique_for_overwrite<double[]>(n);
            if (size_ > 0)
                std::copy_n(chunks_[0].get(), size_, bigger.get());
            if (chunks_.empty())
                chunks_.push_back(std::move(bigger));
            else
                chunks_[0] = std::move(bigger);
            capacity_ = n;
            return;
        }
        chunks_.push_back(std::make_unique_for_overwrite<double[]>(ChunkSize));
        capacity_ += ChunkSize;
    }

    std::vector<std::unique_ptr<double[]>> chunks_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0; // values
};

} // namespace vlnoska
