/*
 * Checks that deleting through a DocumentManager removes both the file and the document, that a
 * failed delete keeps both, and that a document whose save fails stays in the manager. The first
 * test works on real files in a temporary folder named by process id, so runs side by side do not
 * collide.
 */
#include "outside/docbase/DocumentManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace docbase;
namespace fs = std::filesystem;

TEST(DocumentManager, DeleteRemovesTheFileAndKeepsTheDocumentWhenItCannot)
{
    const fs::path dir = fs::temp_directory_path() / ("docmgr-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "busy");
    std::ofstream(dir / "busy" / "inside.txt") << "x";
    std::ofstream(dir / "plain.doc") << "x";

    DocumentManager manager;
    auto plain = std::make_unique<Document>(1);
    plain->SetFullName((dir / "plain.doc").string());
    // The id is taken now because the pointer is empty after the move below.
    const NodeId plainId = plain->GetGuid();
    auto busy = std::make_unique<Document>(1);
    busy->SetFullName((dir / "busy").string()); // a folder that is not empty cannot be removed
    const NodeId busyId = busy->GetGuid();
    ASSERT_TRUE(manager.AddChild(std::move(plain), false));
    ASSERT_TRUE(manager.AddChild(std::move(busy), false));

    EXPECT_TRUE(manager.DeleteImmediately(plainId));
    EXPECT_FALSE(fs::exists(dir / "plain.doc"));
    EXPECT_EQ(manager.GetByKey(plainId), nullptr);

    EXPECT_FALSE(manager.DeleteImmediately(busyId));
    EXPECT_NE(manager.GetByKey(busyId), nullptr);
    EXPECT_TRUE(fs::exists(dir / "busy" / "inside.txt"));

    EXPECT_FALSE(manager.DeleteImmediately(plainId)); // no longer a child
    fs::remove_all(dir);
}

TEST(DocumentManager, ADocumentWhoseSaveFailsIsKept)
{
    // Save fails whatever the path, so the result does not depend on the file system.
    struct Unsavable : Document {
        Unsavable() : Document(1) {}
        bool Save() override { return false; }
    };
    DocumentManager manager;
    auto doc = std::make_unique<Unsavable>();
    doc->SetFullName("/nonexistent/unsaved.doc");
    const NodeId id = doc->GetGuid();
    // False reports the failed save, not a refusal: the document is still found by its id.
    EXPECT_FALSE(manager.AddChild(std::move(doc), true));
    EXPECT_NE(manager.GetByKey(id), nullptr);
}
