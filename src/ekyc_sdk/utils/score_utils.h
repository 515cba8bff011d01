#pragma once
#include <vector>

namespace ekyc_sdk {

// The index of the highest score: strictly greater wins, so ties keep the lowest index and a
// not-a-number score never wins. 0 for an empty list.
inline int _getMaxIndex(const std::vector<float> &scores)
{
    int best = 0;
    for (int i = 0; i < static_cast<int>(scores.size()); ++i)
        if (scores[static_cast<std::size_t>(i)] > scores[static_cast<std::size_t>(best)])
            best = i;
    return best;
}

} // namespace ekyc_sdk
