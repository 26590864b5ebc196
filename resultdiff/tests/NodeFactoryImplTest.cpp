/*
 * The factory turns a node type number into a new task or task manager, and these tests check both
 * ways to reach it: directly, and through the registry in which the library registers it on
 * loading. The second test depends on that registration having happened before any test runs.
 */
#include "resultdiff/NodeFactoryImpl.h"

#include "outside/basekit/OleDate.h"
#include "outside/docbase/NodeRegistry.h"
#include "resultdiff/AnalysisTask.h"
#include "resultdiff/AnalysisTaskManager.h"
#include "resultdiff/DesignTask.h"
#include "resultdiff/DesignTaskManager.h"

#include <gtest/gtest.h>

TEST(NodeFactoryImpl, MakesTheFourTaskNodeTypes)
{
    NodeFactoryImpl factory;
    // Types the factory does not serve give null, not an exception.
    EXPECT_EQ(factory.Create(276), nullptr);
    EXPECT_EQ(factory.Create(0), nullptr);

    auto node = factory.Create(275);
    auto* task = dynamic_cast<AnalysisTask*>(node.get());
    ASSERT_NE(task, nullptr);
    EXPECT_TRUE(task->IsImpact());
    EXPECT_EQ(task->GetBlocks().size(), 3u);
    // The date counts in days, so 2.0 / 86400 allows two seconds between creating the task and
    // reading the clock.
    EXPECT_NEAR(task->GetDate(), OleDate::Now(), 2.0 / 86400);

    // Assigning the new node destroys the previous one, so task must not be used from here on.
    node = factory.Create(287);
    ASSERT_NE(dynamic_cast<DesignTask*>(node.get()), nullptr);
    EXPECT_EQ(node->GetNodeType(), 287);

    node = factory.Create(1295);
    auto* analysis = dynamic_cast<AnalysisTaskManager*>(node.get());
    ASSERT_NE(analysis, nullptr);
    EXPECT_EQ(analysis->GetName(), "Analysis Tasks");
    EXPECT_FALSE(analysis->GetGuid().IsValid());
    EXPECT_EQ(analysis->GetNewName(), "");  // no name register before its first load

    node = factory.Create(1307);
    auto* design = dynamic_cast<DesignTaskManager*>(node.get());
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->GetName(), "Design Tasks");
    EXPECT_EQ(design->GetNodeType(), 1307);
}

TEST(NodeFactoryImpl, LoadingTheLibraryRegisteredOneFactory)
{
    EXPECT_EQ(docbase::NodeFactoryRegistry::Instance().GetCount(), 1u);
    // The number is printed on failure, since the loop would otherwise hide which type is missing.
    for (int type : {275, 287, 1295, 1307})
        EXPECT_TRUE(docbase::NodeRegistry::Instance().IsRegistered(type)) << type;
    EXPECT_FALSE(docbase::NodeRegistry::Instance().IsRegistered(276));
    auto node = docbase::NodeRegistry::Instance().Create(287);
    EXPECT_NE(dynamic_cast<DesignTask*>(node.get()), nullptr);
    // Registering again keeps the one factory.
    EXPECT_TRUE(resultdiff::RegisterNodeFactory());
    EXPECT_EQ(docbase::NodeFactoryRegistry::Instance().GetCount(), 1u);
}
