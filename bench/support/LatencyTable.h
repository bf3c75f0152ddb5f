#pragma once

// Latencies of injected events and pictures on one desktop, as a table of milliseconds: how many
// arrived, median, 90th percentile and worst, and how many never did.
#include <algorithm>
#include <cstdio>
#include <vector>

struct LatencyRow {
    const char* what;
    std::vector<double> ms;
    int missed = 0;
};

inline void printLatencyHeader() {
    std::printf("| desktop | what (ms until the window sees it) | count | median | p90 | max | missed |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
}

inline void printLatencyRow(const char* desktop, const LatencyRow& row) {
    std::vector<double> ms = row.ms;
    std::sort(ms.begin(), ms.end());
    const auto at = [&ms](double q) {
        return ms.empty() ? 0.0 : ms[static_cast<size_t>(q * (ms.size() - 1))];
    };
    std::printf("| %s | %-44s | %5zu | %6.2f | %6.2f | %6.2f | %6d |\n", desktop, row.what, ms.size(),
                at(0.5), at(0.9), ms.empty() ? 0.0 : ms.back(), row.missed);
}
