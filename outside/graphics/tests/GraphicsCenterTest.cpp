// The map engine's start and the symbol manager's life: the centre refuses
// only what it cannot draw with, and the manager's clean-up and end are real.
#include "outside/graphics/CSymbolManager.h"
#include "outside/graphics/GraphicsCenter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

using namespace graphics;

TEST(GraphicsCenter, StartsOnAFolderOrOneStillToComeAndRefusesAnythingElse)
{
    QTemporaryDir temp;
    const std::string folder = temp.path().toStdString() + "/resource/";
    const std::string file = temp.path().toStdString() + "/plain";
    std::ofstream(file) << "x";
    GraphicsCenter& centre = GraphicsCenter::Instance();

    EXPECT_TRUE(centre.Init(folder, true)) << centre.GetError(); // not made yet
    EXPECT_TRUE(centre.IsInitialized());
    EXPECT_EQ(centre.GetResourceFolder(), folder);
    EXPECT_TRUE(centre.Init(temp.path().toStdString(), true));

    for (const std::string& bad : {file, file + "/", std::string()}) {
        EXPECT_FALSE(centre.Init(bad, true)) << bad;
        EXPECT_FALSE(centre.IsInitialized());
        EXPECT_FALSE(centre.GetError().empty());
    }
    // A failed start is tried again, even without force.
    EXPECT_TRUE(centre.Init(folder, false));
}

TEST(SymbolManager, CleanupDropsTheIconsAndDestroyEndsTheManagerOnce)
{
    CSymbolManager* symbols = CSymbolManager::Instance();
    symbols->GetIcon(1000, 16);
    symbols->GetIcon(1009, 32);
    ASSERT_GE(symbols->GetCachedIconCount(), 2u);
    const std::size_t count = symbols->GetSymbols().size();
    symbols->Cleanup();
    EXPECT_EQ(symbols->GetCachedIconCount(), 0u);
    EXPECT_EQ(symbols->GetSymbols().size(), count);

    symbols->RegisterSymbol(CSymbol{7777, 7777, "Lab box"});
    CSymbolManager::Destroy();
    CSymbolManager::Destroy(); // the exit calls it twice
    // A new manager: the built-in symbols only.
    EXPECT_EQ(CSymbolManager::Instance()->FindSymbol(7777), nullptr);
    EXPECT_NE(CSymbolManager::Instance()->FindSymbol(1000), nullptr);
    EXPECT_EQ(CSymbolManager::Instance()->GetSymbols().size(), count);
}
