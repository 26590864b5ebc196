#pragma once
// The sample workspace of the tests, and a fixture that holds a copy of it open.
#include "outside/basekit/CAdoSqlEx.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CWorkspaceRoot.h"
#include "platform/core/testsupport/SampleWorkspace.h"

#include <gtest/gtest.h>

#include <memory>

class OpenWorkspace : public ::testing::Test {
protected:
    void SetUp() override { Open(); }

    void Open()
    {
        root = std::make_unique<CWorkspaceRoot>();
        ASSERT_TRUE(root->OpenBaseline(ws.folder())) << root->GetLastError();
    }
    // Closes it (with a save when asked) and opens it again.
    void Reopen(bool save = false)
    {
        if (save)
            root->GetCurrentBaseline()->SetModified(true);
        ASSERT_TRUE(root->CloseCurrentBaseline(save)) << root->GetLastError();
        Open();
    }
    CBaseline& Baseline() { return *root->GetCurrentBaseline(); }
    // The first column of the first row of a query; -1 when there is none.
    long long Number(const std::string& sql)
    {
        auto rows = Baseline().GetAdoDB()->DoQuery(sql);
        return rows && !rows->IsEOF() ? rows->GetFieldInt64(rows->GetFieldName(0)) : -1;
    }

    SampleWorkspace ws;
    std::unique_ptr<CWorkspaceRoot> root;
};
