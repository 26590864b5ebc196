/*
 * Checks which comparer class CreateComparer returns for each type number, and that the comparer
 * is tied to the right result table of its process. Several numbers share a class, so the table
 * has to follow the number and not the class. The same loop range is then used to show that a
 * comparer without a process, or with a process that was never initialized, can be run and leaves
 * no rows and no input errors.
 */
#include "resultdiff/CAnalysisCompare.h"
#include "resultdiff/CAnalysisCompareAutoGroup.h"
#include "resultdiff/CAnalysisCompareConfig.h"
#include "resultdiff/CAnalysisCompareImpactDesign.h"
#include "resultdiff/CAnalysisCompareImpactNormal.h"
#include "resultdiff/CAnalysisCompareInterface.h"
#include "resultdiff/CAnalysisCompareMp2mp.h"
#include "resultdiff/CAnalysisCompareP2p.h"
#include "resultdiff/CAnalysisComparePerformance.h"
#include "resultdiff/CAnalysisComparePing.h"
#include "resultdiff/CAnalysisCompareRTClusterDevices.h"
#include "resultdiff/CAnalysisCompareRTClusterL1V1.h"
#include "resultdiff/CAnalysisCompareRTClusterV1V2.h"
#include "resultdiff/CAnalysisCompareRTL1L1F.h"
#include "resultdiff/CAnalysisCompareRTL2L1.h"
#include "resultdiff/CAnalysisCompareRTL2OtherL1.h"
#include "resultdiff/CAnalysisCompareRTL2V2.h"
#include "resultdiff/CAnalysisCompareRTSubnet.h"
#include "resultdiff/CAnalysisCompareRoutePropagation.h"
#include "resultdiff/CAnalysisCompareTrace.h"
#include "resultdiff/CAnalysisProcess.h"

#include <gtest/gtest.h>

#include <typeindex>

TEST(ComparerFactory, EveryTypeHasItsClass)
{
    CAnalysisProcess process;
    // The position in this table is the type number: 0, 17 and 19 are plain configuration
    // comparisons, 20 and 21 both use the impact design class. It needs one entry for each number
    // below kTypeCount, since the loop indexes it without a check of its own; a new type must be
    // added here at its own position.
    const std::type_index expected[] = {
        typeid(CAnalysisCompareConfig),        typeid(CAnalysisCompareRTClusterDevices),
        typeid(CAnalysisCompareRTSubnet),      typeid(CAnalysisCompareImpactNormal),
        typeid(CAnalysisCompareP2p),           typeid(CAnalysisCompareRoutePropagation),
        typeid(CAnalysisCompareMp2mp),         typeid(CAnalysisComparePerformance),
        typeid(CAnalysisComparePing),          typeid(CAnalysisCompareTrace),
        typeid(CAnalysisCompareInterface),     typeid(CAnalysisCompareAutoGroup),
        typeid(CAnalysisCompareRTClusterL1V1), typeid(CAnalysisCompareRTClusterV1V2),
        typeid(CAnalysisCompareRTL2L1),        typeid(CAnalysisCompareRTL2V2),
        typeid(CAnalysisCompareRTL2OtherL1),   typeid(CAnalysisCompareConfig),
        typeid(CAnalysisCompareRTL1L1F),       typeid(CAnalysisCompareConfig),
        typeid(CAnalysisCompareImpactDesign),  typeid(CAnalysisCompareImpactDesign),
    };
    for (int type = 0; type < CAnalysisProcess::kTypeCount; ++type) {
        const std::unique_ptr<CAnalysisCompare> comparer = CreateComparer(type, &process);
        ASSERT_NE(comparer, nullptr) << type;
        // Comparing type_index values demands the exact class, where a dynamic_cast would also
        // accept a derived one.
        EXPECT_EQ(std::type_index(typeid(*comparer)), expected[type]) << type;
    }
    EXPECT_EQ(CreateComparer(-1, &process), nullptr);
    // The last valid number is 21, so 22 is the first one past the end.
    EXPECT_EQ(CreateComparer(22, &process), nullptr);
    auto design = CreateComparer(21, &process);
    EXPECT_EQ(design->GetResultTable(), process.GetResult(21));
    EXPECT_EQ(CreateComparer(3, &process)->GetResultTable(), process.GetResult(3));
    // Without a process, or with one that holds no data sets, nothing runs.
    for (int type = 0; type < CAnalysisProcess::kTypeCount; ++type) {
        const std::unique_ptr<CAnalysisCompare> alone = CreateComparer(type, nullptr);
        // A null process still yields a comparer, only one without a table to write to.
        EXPECT_EQ(alone->GetResultTable(), nullptr) << type;
        EXPECT_NO_THROW(alone->Run()) << type;
        // The temporary comparer is gone after this statement; the table read next belongs to the
        // process.
        EXPECT_NO_THROW(CreateComparer(type, &process)->Run()) << type;
        EXPECT_EQ(process.GetResult(type)->GetRowCount(), 0) << type;
    }
    EXPECT_TRUE(process.GetInputErrors().empty());
}
