/*
 * Compares the generated symbol table with the header it is made from, by reading the header's
 * text again at run time. One helper turns the numbered lines into a name-to-id map, and the tests
 * check order, completeness, lookups and clashes against it. The last test pins single numbers by
 * hand.
 */
#include "facetpack/ResourceIds.h"
#include "facetpack/Resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

using facetpack::Resources;

namespace {

// The numbered symbols of the header, read the way the build step reads them.
std::map<std::string, UINT> HeaderSymbols()
{
    // If the file can't be opened, the loop never runs and the map stays empty, which the size
    // check in the completeness test catches.
    std::ifstream in(FACETPACK_RESOURCE_IDS);
    // The whole line has to match, with a decimal number right before the semicolon. A constant
    // given as an expression or in hex is passed over.
    const std::regex constant(R"(^inline constexpr UINT (ID[A-Za-z0-9_]*) = ([0-9]+);.*)");
    const std::regex listed(R"(^// symbol: (ID[A-Za-z0-9_]*) ([0-9]+)$)");
    std::map<std::string, UINT> symbols;
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
        // The second pattern is tried only if the first fails, so m holds the groups of the one
        // that matched.
        if (std::regex_match(line, m, constant) || std::regex_match(line, m, listed))
            symbols.emplace(m[1], static_cast<UINT>(std::stoul(m[2])));
    }
    return symbols;
}

} // namespace

TEST(SymbolTable, IsSortedByIdWithUniqueNames)
{
    const auto rows = Resources::Instance().Symbols();
    ASSERT_GT(rows.size(), 500u);
    std::set<std::string> names;
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_TRUE(names.insert(rows[i].name).second) << rows[i].name;
        if (i > 0) {
            // Equal neighbours are allowed, because symbols may share a number.
            EXPECT_LE(rows[i - 1].id, rows[i].id) << rows[i].name;
        }
    }
}

TEST(SymbolTable, HoldsEveryHeaderSymbolAndNothingElse)
{
    const auto header = HeaderSymbols();
    ASSERT_GT(header.size(), 500u);
    const auto rows = Resources::Instance().Symbols();
    // Equal sizes plus finding each header name leave no room for extra rows, given that the names
    // are unique.
    EXPECT_EQ(rows.size(), header.size());
    for (const auto& [name, id] : header)
        EXPECT_EQ(Resources::Instance().FindSymbol(name), std::optional<UINT>(id)) << name;
}

TEST(SymbolTable, LooksUpByNameAndById)
{
    const Resources& r = Resources::Instance();
    EXPECT_EQ(r.FindSymbol("IDD_ABOUTBOX"), std::optional<UINT>(102));
    EXPECT_EQ(r.FindSymbol("IDD_VALIDATEMAPPANE_DLG"), std::optional<UINT>(534));
    EXPECT_EQ(r.FindSymbol("IDC_STATIC_TREE"), std::optional<UINT>(57672));
    EXPECT_EQ(r.FindSymbol("IDOK"), std::optional<UINT>(1));
    EXPECT_FALSE(r.FindSymbol("IDD_NO_SUCH_DIALOG").has_value());
    EXPECT_FALSE(r.FindSymbol("").has_value());

    // Symbols of different kinds may share an id.
    const auto three = r.SymbolsOf(3);
    // Collected into a set so that the order of the returned names doesn't matter.
    const std::set<std::string> names(three.begin(), three.end());
    EXPECT_EQ(names, (std::set<std::string>{"IDOK2", "IDC_BUTTON_SAVECHANGE"}));
    EXPECT_TRUE(r.SymbolsOf(65000).empty());
}

TEST(ResourceIds, CommandsPanesAndIndicatorsDoNotShareIds)
{
    // Every "ID_" name is a command, pane or indicator id; two of them on one number would
    // route one command to the other's handler.
    std::map<UINT, std::string> seen;
    for (const auto& [name, id] : HeaderSymbols()) {
        if (name.rfind("ID_", 0) != 0)
            continue;
        // If the id is taken, emplace changes nothing and returns the earlier entry, which names
        // the other symbol in the message.
        const auto [it, fresh] = seen.emplace(id, name);
        EXPECT_TRUE(fresh) << name << " and " << it->second << " share " << id;
    }
}

TEST(ResourceIds, NumbersThatOtherPartsRelyOn)
{
    struct Case {
        UINT id;
        UINT expected;
    };
    // These values are written out a second time on purpose of comparison: renumbering the header
    // alone makes this test fail. WM_QX_AUTO_SAVE is relative to WM_USER, so with WM_USER at 1024
    // it is 1146.
    const Case cases[] = {
        {ID_VIEW_PROJECT_PANE, 32793}, {ID_FERRANOX_FORUM, 34270},   {ID_STENCIL_PANE, 164},
        {ID_SEARCH_CONFIG_OUTPUT_PANE, 34219}, {IDR_MAINFRAME_PRO_SK, 3781}, {IDR_POPUP_TABS, 122},
        {IDR_MAINFRAME_SK, 1860},      {IDR_MAINFRAME_FOR_MAP, 3961}, {IDP_OLE_INIT_FAILED, 100},
        {IDS_NO_BASELINE, 145},        {IDR_MAINFRAME_WND, 3460},    {IDR_KELMAP_TYPE, 118},
        {ID_YPOS_UPUP, 221},           {ID_YPOS_DOWNDOWN, 224},      {ID_DIME_PANE_6, 111},
        {IDT_BUSY_PROGRESS, 5201},     {IDT_ADVERTISEMENT, 5206},    {WM_QX_AUTO_SAVE, WM_USER + 122},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.id, c.expected);
}
