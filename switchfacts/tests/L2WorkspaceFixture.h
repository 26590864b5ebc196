#pragma once
// A workspace fixture whose database also holds the layer-2 tables.
#include "switchfacts/CL2InfoAccess.h"
#include "WorkspaceFixture.h"

class L2WorkspaceFixture : public WorkspaceFixture {
protected:
    void SetUp() override
    {
        WorkspaceFixture::SetUp();
        ASSERT_TRUE(CL2InfoAccess::CreateTables(&db));
    }
    void TearDown() override
    {
        CL2InfoAccess::Destroy();
        WorkspaceFixture::TearDown();
    }
};
