// The figures of repeated rounds on a shared machine: the median and the range around it.
#pragma once

#include <algorithm>
#include <vector>

struct Spread {
    double median;
    double low;
    double high;
};

inline Spread SpreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front(), values.back()};
}
