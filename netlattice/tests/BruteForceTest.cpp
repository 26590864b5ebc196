#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>

#include "SearchFixture.h"

namespace {

// Every simple path from s to d that avoids the excluded nodes, as
// "cost:nodes".
std::vector<std::pair<long long, std::string>> allSimplePaths(int nodes, int s, int d,
                                                              const std::vector<TestLink>& links,
                                                              const std::vector<int>& excluded)
{
    std::vector<std::pair<long long, std::string>> out;
    std::vector<char> seen(nodes, 0);
    for (int x : excluded)
        seen[x] = 1;
    if (seen[d] || s == d)
        return out;
    std::function<void(int, long long, std::string)> walk = [&](int v, long long cost, std::string text) {
        seen[v] = 1;
        for (const TestLink& l : links) {
            if (l.from != v || seen[l.to])
                continue;
            const long long c = cost + static_cast<long long>(l.weight);
            const std::string t = text + "-" + std::to_string(l.to);
            if (l.to == d)
                out.push_back({c, t});
            else
                walk(l.to, c, t);
        }
        seen[v] = 0;
    };
    walk(s, 0, std::to_string(s));
    return out;
}

} // namespace

TEST(BruteForceTest, SameCostsAndPathsOnRandomGraphs)
{
    std::mt19937 rng(20240611);
    for (int round = 0; round < 400; ++round) {
        const int nodes = 2 + static_cast<int>(rng() % 7);
        const int linkCount = static_cast<int>(rng() % (nodes * 3 + 1));
        std::vector<TestLink> links;
        for (int i = 0; i < linkCount; ++i) {
            const int a = static_cast<int>(rng() % nodes);
            const int b = static_cast<int>(rng() % nodes);
            if (a != b)
                links.push_back({a, b, static_cast<double>(rng() % 6)});
        }
        const int s = static_cast<int>(rng() % nodes);
        const int d = static_cast<int>(rng() % nodes);
        std::vector<int> excluded;
        if (rng() % 3 == 0) {
            const int x = static_cast<int>(rng() % nodes);
            if (x != s)
                excluded.push_back(x);
        }
        auto expected = allSimplePaths(nodes, s, d, links, excluded);
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });

        SearchFixture f(nodes, s, d, links, excluded);
        f.search().FirstTrack();
        std::vector<std::pair<long long, std::string>> got;
        double cost = 0;
        for (std::string p; !(p = f.next(&cost)).empty();)
            got.push_back({static_cast<long long>(cost), p});
        ASSERT_NE(f.search().LastOutcome(), PathSearchOutcome::BudgetExhausted);

        ASSERT_EQ(got.size(), expected.size()) << "round " << round;
        for (std::size_t i = 0; i < got.size(); ++i) {
            ASSERT_EQ(got[i].first, expected[i].first) << "round " << round << " path " << i;
            if (i > 0) {
                ASSERT_LE(got[i - 1].first, got[i].first);
            }
        }
        // Within each cost, the same paths (any order).
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        ASSERT_EQ(got, expected) << "round " << round;
    }
}
