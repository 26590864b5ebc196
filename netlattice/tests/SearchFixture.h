/*
 * Wraps a PathSearch for tests: the constructor creates the search and hands it the links in the
 * order given, and next() takes one path out of it and turns it into text. all() drains the search
 * by calling next() until an empty string comes back, so what it returns depends on how many paths
 * were already taken from the same object.
 */
#pragma once
// A graph given as a list of links, searched directly, with paths written as
// node sequences ("0-1-3").
#include <memory>
#include <string>
#include <vector>

#include "netlattice/PathSearch.h"

struct TestLink {
    int from;
    int to;
    double weight;
};

class SearchFixture {
public:
    SearchFixture(int nodes, int source, int destination, const std::vector<TestLink>& links,
                  const std::vector<int>& listA = {}, const std::vector<int>& listB = {})
        : m_links(links), m_infos(links.size())
    {
        m_search = PathSearch::Create(nodes, source, destination, listA, listB);
        // The search gets the addresses of elements of m_infos, so that vector must not be resized
        // after this point: the pointers would dangle and text() could no longer map them back.
        for (std::size_t i = 0; i < links.size(); ++i)
            m_search->AddLink(links[i].from, links[i].to, links[i].weight, &m_infos[i]);
    }

    PathSearch& search() { return *m_search; }

    // "" when FindPath returned false.
    std::string next(double* cost = nullptr)
    {
        std::list<GraphLinkInfo*> path;
        double c = -1;
        if (!m_search->FindPath(path, c))
            return "";
        if (cost)
            *cost = c;
        return text(path);
    }

    std::string text(const std::list<GraphLinkInfo*>& path) const
    {
        std::string out;
        for (const GraphLinkInfo* info : path) {
            // The distance from the start of m_infos is the index of the link, because both
            // vectors have the same length and order. The start node is written just once: links
            // 0-1 and 1-3 give "0-1-3".
            const TestLink& l = m_links[static_cast<std::size_t>(info - m_infos.data())];
            if (out.empty())
                out = std::to_string(l.from);
            out += "-" + std::to_string(l.to);
        }
        return out;
    }

    // Every remaining path as "cost:nodes", in the order found.
    std::vector<std::string> all(int limit = 100000)
    {
        std::vector<std::string> out;
        double cost = 0;
        for (int i = 0; i < limit; ++i) {
            const std::string p = next(&cost);
            if (p.empty())
                break;
            out.push_back(std::to_string(static_cast<long long>(cost)) + ":" + p);
        }
        return out;
    }

private:
    std::vector<TestLink> m_links;
    std::vector<GraphLinkInfo> m_infos;
    std::unique_ptr<PathSearch> m_search;
};
