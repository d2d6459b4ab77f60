// libFuzzer target: the life chart's layout over any values, read from the input as doubles
// (attributes, then amounts) and months (ChartProperties.h says what must hold).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ChartProperties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<double> values, amounts;
    std::vector<int> months;
    // The first byte splits the doubles between attributes and amounts.
    const std::size_t split = size > 0 ? data[0] : 0;
    for (std::size_t at = 1; at + sizeof(double) <= size; at += sizeof(double)) {
        double value;
        std::memcpy(&value, data + at, sizeof value);
        (values.size() < split ? values : amounts).push_back(value);
        int month;
        std::memcpy(&month, data + at, sizeof month);
        // Months as a record file can hold them.
        months.push_back(month % 1001);
    }
    const std::string failure = qingwu::fuzz::checkChartProperties(values, amounts, months);
    if (!failure.empty()) {
        std::fprintf(stderr, "chart property broken: %s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
