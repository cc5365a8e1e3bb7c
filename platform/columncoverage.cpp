#include "platform/columncoverage.h"

namespace vlnoska {

void ColumnCoverage::Cover(int c, int top, int bottom, std::vector<Run>& uncovered)
{
    uncovered.clear();
    if (top > bottom || c < left_ || c - left_ >= static_cast<int>(columns_.size()))
        return;
    std::vector<Run>& runs = columns_[static_cast<std::size_t>(c - left_)];
    // First run that ends at or after top - 1 (touching runs merge).
    const auto first = std::lower_bound(runs.begin(), runs.end(), top - 1,
                                        [](const Run& r, int row) { return r.second < row; });
    int next = top;
    auto it = first;
    for (; it != runs.end() && it->first <= bottom + 1; ++it) {
        if (it->first > next)
            uncovered.emplace_back(next, std::min(it->first - 1, bottom));
        next = std::max(next, it->second + 1);
    }
    if (next <= bottom)
        uncovered.emplace_back(next, bottom);
    // Runs first .. it - 1 overlap or touch [top, bottom]: merge them.
    if (first == it) {
        runs.insert(first, Run{top, bottom});
        return;
    }
    const Run merged{std::min(top, first->first), std::max(bottom, (it - 1)->second)};
    *first = merged;
    runs.erase(first + 1, it);
}

} // namespace vlnoska
