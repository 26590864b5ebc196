/*
 * Turns each .config file directly inside a folder into a name, a type and a list of interface
 * addresses, and derives the whole map from those. ReadConfig fills one DeviceConfig per file;
 * Build groups the addresses by subnet, turns shared subnets into links, counts hops from a start
 * device and lays out rows by that distance. Devices are referred to by their index in devs, so
 * devs must keep its order once subnets are collected.
 */
#include "SampleMapBuilder.h"

#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompLink.h"
#include "outside/graphics/CNetMap.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

using namespace graphics;

namespace {

struct Address {
    std::string ifName;
    std::uint32_t ip = 0;
    std::uint32_t mask = 0;
};

struct DeviceConfig {
    std::string name;
    int type = 1000;
    std::vector<Address> addresses;
};

bool ParseIp(const std::string& text, std::uint32_t& out)
{
    std::istringstream in(text);
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        int part = -1;
        char dot = '.';
        if (!(in >> part) || part < 0 || part > 255 || (i < 3 && (!(in >> dot) || dot != '.')))
            return false;
        v = (v << 8) | std::uint32_t(part);
    }
    out = v;
    return in.peek() == EOF;
}

DeviceConfig ReadConfig(const std::filesystem::path& file)
{
    DeviceConfig dev;
    dev.name = file.stem().string();
    std::ifstream in(file);
    std::string line, ifName;
    bool routing = false, switchport = false, nameif = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream words(line);
        std::string w1, w2, w3, w4;
        words >> w1 >> w2 >> w3 >> w4;
        const bool indented = !line.empty() && line[0] == ' ';
        // An unindented line starts a new section and sets or clears ifName, so an address in
        // another section is not credited to the previous interface.
        if (!indented) {
            ifName = w1 == "interface" ? w2 : std::string();
            if (w1 == "hostname" && !w2.empty())
                dev.name = w2;
            if (w1 == "ip" && w2 == "routing")
                routing = true;
            continue;
        }
        if (w1 == "switchport")
            switchport = true;
        if (w1 == "nameif")
            nameif = true;
        // Words such as dhcp fail ParseIp and add nothing. A mask of all ones is left out because
        // its subnet holds a single address.
        Address a;
        if (!ifName.empty() && w1 == "ip" && w2 == "address" && ParseIp(w3, a.ip) && ParseIp(w4, a.mask) &&
            a.mask != 0xffffffffu) {
            a.ifName = ifName;
            dev.addresses.push_back(a);
        }
    }
    // nameif outranks the rest. With switchport, ip routing decides between 1001 and 1009; a file
    // with neither keyword, even one that could not be opened, gives 1000.
    dev.type = nameif ? 1002 : switchport ? (routing ? 1001 : 1009) : 1000;
    return dev;
}

} // namespace

bool SampleMapBuilder::Build(const std::string& configFolder, CNetMap& map, std::string& error)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(configFolder, ec))
        if (e.is_regular_file() && e.path().extension() == ".config")
            files.push_back(e.path());
    if (ec || files.empty()) {
        error = "No configuration files in \"" + configFolder + "\".";
        return false;
    }
    // Directory order is unspecified; sorting fixes the device indexes and with them the start
    // device and the order within rows.
    std::sort(files.begin(), files.end());
    std::vector<DeviceConfig> devs;
    for (const auto& f : files)
        devs.push_back(ReadConfig(f));

    // Members of each subnet, in device order.
    struct Member { std::size_t dev; std::string ifName; };
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::vector<Member>> subnets;
    for (std::size_t i = 0; i < devs.size(); ++i)
        for (const Address& a : devs[i].addresses)
            subnets[{a.ip & a.mask, a.mask}].push_back({i, a.ifName});
    // One link per device pair, lower index first because members are appended in device order.
    // emplace keeps the first entry, so devices sharing several subnets show the ports of the
    // lowest subnet key.
    std::map<std::pair<std::size_t, std::size_t>, std::pair<std::string, std::string>> links;
    for (const auto& [net, members] : subnets)
        for (std::size_t a = 0; a < members.size(); ++a)
            for (std::size_t b = a + 1; b < members.size(); ++b) {
                const Member& x = members[a];
                const Member& y = members[b];
                if (x.dev == y.dev || (devs[x.dev].type == 1009 && devs[y.dev].type == 1009))
                    continue;
                links.emplace(std::make_pair(x.dev, y.dev), std::make_pair(x.ifName, y.ifName));
            }

    // Rows by distance from the first firewall.
    std::size_t start = 0;
    for (std::size_t i = 0; i < devs.size(); ++i)
        if (devs[i].type == 1002) {
            start = i;
            break;
        }
    // Hop counts, -1 while unreached. Passes over the links in both directions repeat until no
    // depth changes, which leaves the shortest distance whatever the order of the links.
    std::vector<int> depth(devs.size(), -1);
    depth[start] = 0;
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [ends, ifs] : links)
            for (auto [a, b] : {ends, std::make_pair(ends.second, ends.first)})
                if (depth[a] >= 0 && (depth[b] < 0 || depth[b] > depth[a] + 1)) {
                    depth[b] = depth[a] + 1;
                    grew = true;
                }
    }
    int deepest = 0;
    for (int& d : depth)
        deepest = std::max(deepest, d);
    // Devices linked among themselves but with no path to the start also still have -1; with
    // depths 0 to 2 they land in row 3.
    for (int& d : depth)
        if (d < 0)
            d = deepest + 1; // devices linked to nothing go last
    std::map<int, std::vector<std::size_t>> rows;
    for (std::size_t i = 0; i < devs.size(); ++i)
        rows[depth[i]].push_back(i);

    constexpr int kColumn = 200, kRow = 160, kMargin = 100;
    std::size_t widest = 0;
    for (const auto& [d, row] : rows)
        widest = std::max(widest, row.size());
    // The map is untouched up to here, so a failed return leaves its old content.
    map.Clear();
    map.SetMapType(1);
    std::vector<CCompDevice*> comps(devs.size());
    int y = kMargin;
    for (const auto& [d, row] : rows) {
        // Centres the row against the widest one: with widest 4 and two devices, x starts at 100 +
        // 2 * 200 / 2 = 300, then 500.
        int x = kMargin + int(widest - row.size()) * kColumn / 2;
        for (std::size_t i : row) {
            const int half = IconEdgeForSize(ICON_NORMAL) / 2;
            CCompDevice* c = map.AddDeviceComponent(RectAround({x, y}, half, half), devs[i].type, devs[i].type);
            c->SetName(devs[i].name);
            c->SetDevNmgrID(devs[i].name);
            map.ShowDeviceLabel(c, nullptr, devs[i].name, 1);
            comps[i] = c;
            x += kColumn;
        }
        y += kRow;
    }
    for (const auto& [ends, ifs] : links) {
        auto l = std::make_unique<CCompLink>();
        l->SetEnds(comps[ends.first]->GetId(), comps[ends.second]->GetId());
        l->SetPorts(ifs.first, ifs.second);
        l->SetWidth(2);
        l->SetColor(MakeRGB(0, 0, 128));
        map.AddNewComponent(std::move(l));
    }
    map.SetMapSize({kMargin * 2 + int(widest) * kColumn, y + kMargin});
    map.SetModified(false);
    map.ClearChangeMark();
    return true;
}
