/*
 * Builds network models whose shape and bandwidths depend only on the arguments, so repeated calls
 * give equal networks. A generator creates the PathModel, fills it through a Builder that hands
 * out interface numbers and addresses, then sets the endpoints and the node count; ladder reuses
 * grid for this. Routers are added before the links and ports that refer to them by number. The
 * result owns the model, while the Builder only borrows it during the call.
 */
#include "netlattice/bench/NetworkGenerators.h"

#include <cstdint>

namespace netgen {
namespace {

constexpr long long kClasses[] = {10000000, 20000000, 25000000, 50000000, 100000000, 1000000000};

// Unsigned 32-bit arithmetic wraps, so a pair gets the same class on every run. The multipliers
// differ, so swapping a and b can change the class.
long long mixedBandwidth(int a, int b)
{
    uint32_t h = static_cast<uint32_t>(a) * 2654435761u ^ static_cast<uint32_t>(b) * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return kClasses[h % 6];
}

// Builds routers with numbered interfaces and point-to-point links.
class Builder {
public:
    explicit Builder(PathModel& model) : m_model(model) {}

    void router(const std::string& name, int number) { m_model.addRouter(name, number); }

    void link(int routerA, int routerB, long long bandwidth)
    {
        // Number, name and address come from one counter: the first link makes s1 at 0x0a000001
        // and s2 at 0x0a000002. lanPort draws from the same counter, which keeps interface numbers
        // unique within the model.
        const int a = m_next++;
        const int b = m_next++;
        m_model.addInterface(a, "s" + std::to_string(a), routerA, bandwidth, 0x0a000000u + a);
        m_model.addInterface(b, "s" + std::to_string(b), routerB, bandwidth, 0x0a000000u + b);
        m_model.connectPointToPoint(a, b);
    }

    void lanPort(int router, const std::string& lan, long long bandwidth)
    {
        const int a = m_next++;
        m_model.addInterface(a, "e" + std::to_string(a), router, bandwidth, 0x0b000000u + a);
        m_model.connectToLan(a, lan);
    }

private:
    PathModel& m_model;
    int m_next = 1;
};

std::string r(int i)
{
    return "R" + std::to_string(i);
}

} // namespace

GeneratedNetwork ring(int n, long long bandwidth)
{
    GeneratedNetwork g;
    g.name = "ring" + std::to_string(n);
    g.model = std::make_unique<PathModel>();
    Builder b(*g.model);
    for (int i = 0; i < n; ++i)
        b.router(r(i), i);
    // The modulo closes the ring: for n = 4 the links are 0-1, 1-2, 2-3 and 3-0, and R2 is two
    // hops from R0 either way. With n = 2 the two links are parallel.
    for (int i = 0; i < n; ++i)
        b.link(i, (i + 1) % n, bandwidth);
    g.source = r(0);
    g.destination = r(n / 2);
    g.nodes = n;
    return g;
}

GeneratedNetwork grid(int w, int h, bool mixed)
{
    GeneratedNetwork g;
    g.name = std::string(mixed ? "mixedgrid" : "grid") + std::to_string(w) + "x" + std::to_string(h);
    g.model = std::make_unique<PathModel>();
    Builder b(*g.model);
    // Row by row numbering: with w = 4, position (1, 2) is router 9.
    auto id = [w](int x, int y) { return y * w + x; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.router(r(id(x, y)), id(x, y));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Linking only to the right and downwards makes each link once; a 3 x 2 grid gets 4
            // horizontal and 3 vertical links.
            if (x + 1 < w)
                b.link(id(x, y), id(x + 1, y), mixed ? mixedBandwidth(id(x, y), id(x + 1, y)) : 100000000);
            if (y + 1 < h)
                b.link(id(x, y), id(x, y + 1), mixed ? mixedBandwidth(id(x, y), id(x, y + 1)) : 100000000);
        }
    g.source = r(0);
    g.destination = r(id(w - 1, h - 1));
    g.nodes = w * h;
    return g;
}

GeneratedNetwork ladder(int length, bool mixed)
{
    // A grid of height 2, so the search still runs corner to corner, from R0 to R(2 * length - 1).
    // Only the name is replaced.
    GeneratedNetwork g = grid(length, 2, mixed);
    g.name = std::string(mixed ? "mixedladder" : "ladder") + std::to_string(length);
    return g;
}

GeneratedNetwork tree(int n, int fanout)
{
    GeneratedNetwork g;
    g.name = "tree" + std::to_string(n);
    g.model = std::make_unique<PathModel>();
    Builder b(*g.model);
    // Half of n forms the tree and the stubs come on top, so the total only approximates n. For n
    // = 20 and fanout 4 there are 10 tree routers and 7 leaves, 17 nodes in all.
    const int inner = n / 2;
    for (int i = 0; i < inner; ++i)
        b.router(r(i), i);
    for (int i = 1; i < inner; ++i)
        b.link((i - 1) / fanout, i, mixedBandwidth(i, 7));
    // A stub router under every leaf.
    int next = inner;
    int firstLeaf = -1;
    for (int i = 0; i < inner; ++i) {
        // The first child of i would be i * fanout + 1, the inverse of the parent formula above.
        // With 10 tree routers and fanout 4, router 2 has child 9, while router 3 would need 13
        // and is the first leaf.
        if (i * fanout + 1 < inner)
            continue;
        if (firstLeaf < 0)
            firstLeaf = i;
        b.router(r(next), next);
        b.link(i, next, 10000000);
        ++next;
    }
    g.source = r(firstLeaf);
    g.destination = r(inner - 1);
    g.nodes = next;
    return g;
}

GeneratedNetwork campus(int blocks, int accessPerBlock)
{
    GeneratedNetwork g;
    g.name = "campus" + std::to_string(blocks) + "x" + std::to_string(accessPerBlock);
    g.model = std::make_unique<PathModel>();
    PathModel& m = *g.model;
    Builder b(m);
    int next = 0;
    const int core0 = next++;
    const int core1 = next++;
    b.router("core0", core0);
    b.router("core1", core1);
    b.link(core0, core1, 1000000000);
    // Counted apart from next, because LANs are graph nodes but take no router number. campus(2,
    // 3) gives 2 + 2 * (3 + 6) = 20, and the two hosts make 22.
    int nodes = 2;
    for (int k = 0; k < blocks; ++k) {
        const std::string blk = std::to_string(k);
        const int d0 = next++;
        const int d1 = next++;
        b.router("dist" + blk + "a", d0);
        b.router("dist" + blk + "b", d1);
        b.link(d0, core0, 1000000000);
        b.link(d0, core1, 1000000000);
        b.link(d1, core0, 1000000000);
        b.link(d1, core1, 1000000000);
        b.link(d0, d1, 1000000000);
        const std::string uplink = "up" + blk;
        // The block number fills the third octet, so block 2 gets 0xac100200.
        m.addLan(uplink, 7, 0xac100000u + (k << 8));
        b.lanPort(d0, uplink, 1000000000);
        b.lanPort(d1, uplink, 1000000000);
        nodes += 3;
        for (int a = 0; a < accessPerBlock; ++a) {
            const int acc = next++;
            b.router("acc" + blk + "_" + std::to_string(a), acc);
            b.lanPort(acc, uplink, a % 2 ? 100000000 : 1000000000);
            const std::string lan = "lan" + blk + "_" + std::to_string(a);
            // Block and position share the low 16 bits: block 1, position 2 gives 0xc0a80102.
            // Positions above 255 would run into the next block's values.
            m.addLan(lan, 7, 0xc0a80000u + (k << 8) + a);
            b.lanPort(acc, lan, 100000000);
            nodes += 2;
        }
    }
    m.addEndHost("hostA", {"lan0_0"});
    // Has to spell the last LAN name just as the loop built it; both counts must be at least 1 for
    // the two host LANs to exist.
    m.addEndHost("hostB", {"lan" + std::to_string(blocks - 1) + "_" + std::to_string(accessPerBlock - 1)});
    g.source = "hostA";
    g.destination = "hostB";
    g.nodes = nodes + 2;
    return g;
}

GeneratedNetwork hubLans(int routers)
{
    GeneratedNetwork g;
    g.name = "hublans" + std::to_string(routers);
    g.model = std::make_unique<PathModel>();
    PathModel& m = *g.model;
    Builder b(m);
    m.addLan("hubA", 7, 0xac110000u);
    m.addLan("hubB", 7, 0xac120000u);
    for (int i = 0; i < routers; ++i) {
        b.router(r(i), i);
        // The second argument only separates the two hubs in the hash, so a router's two ports can
        // differ in bandwidth.
        b.lanPort(i, "hubA", mixedBandwidth(i, 1));
        b.lanPort(i, "hubB", mixedBandwidth(i, 2));
    }
    m.addEndHost("hostA", {"hubA"});
    m.addEndHost("hostB", {"hubB"});
    g.source = "hostA";
    g.destination = "hostB";
    // The routers plus two LANs and two hosts.
    g.nodes = routers + 4;
    return g;
}

} // namespace netgen
