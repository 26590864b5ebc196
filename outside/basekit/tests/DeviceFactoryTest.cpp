/*
 * Checks how the device factory maps sub types to main types, which device object it hands out for
 * a type, and which actions a type permits. The first test registers one sub type twice and looks
 * at the object obtained in between; the second goes through a table of types with actions that
 * must be granted and refused.
 */
#include <gtest/gtest.h>

#include "outside/basekit/QXDeviceFactory.h"

#include <vector>

TEST(QXDeviceFactory, RegisteringASubTypeAgainKeepsTheObjectRecordsPointAt)
{
    QXDeviceFactory factory;
    ASSERT_TRUE(factory.RegisterType(7301, 1009, "Access Switch"));
    QXDevice* held = factory.CreateDevice(7301);
    ASSERT_NE(held, nullptr);

    // 7301 moves from main type 1009 to 1004. The object handed out earlier has to take the new
    // values in place: a new object would leave holders of the old pointer with outdated data or a
    // dangling pointer.
    ASSERT_TRUE(factory.RegisterType(7301, 1004, "Server"));
    EXPECT_EQ(factory.CreateDevice(7301), held);
    EXPECT_EQ(held->GetMainType(), 1004);
    EXPECT_EQ(held->GetTypeName(), "Server");
    EXPECT_EQ(factory.GetMainType(7301), 1004);

    EXPECT_FALSE(factory.RegisterType(-1, 1009, "x"));
    // A type that was never registered gives null and main type -1, so callers have to check both
    // results.
    EXPECT_EQ(factory.CreateDevice(7302), nullptr);
    EXPECT_EQ(factory.GetMainType(7302), -1);
}

TEST(QXDeviceFactory, EachKindOfDeviceOffersTheActionsOfItsRow)
{
    QXDeviceFactory factory;
    // 7310 has no rules of its own in this test. Its row in the table shows that a sub type gets
    // its actions through main type 1001.
    ASSERT_TRUE(factory.RegisterType(7310, 1001, "Core Switch"));
    using F = QXDeviceFactory;
    const struct {
        int type;
        std::vector<int> granted;
        // The two lists are samples: an action named in neither is not checked for that type.
        std::vector<int> refused;
    } cases[] = {
        // Routers, layer-3 switches (a registered sub type too) and firewalls.
        {1000, {F::kExtendNeighbors, F::kExtendBgpNeighbors, F::kExtendToDeviceGroup, F::kTelnetSsh,
                F::kRemoveFromWorkspace, F::kConfigurationFile, F::kDesignReader, F::kRoutingTable,
                F::kExternalTools, F::kLastExternalTool, F::kDeviceGroups},
         {F::kModifyDevice}},
        {7310, {F::kExtendWanNeighbors, F::kRoutingTable, F::kDesignReader}, {F::kModifyDevice}},
        {1002, {F::kExtendLanNeighbors, F::kPing, F::kLiveConfiguration}, {F::kModifyDevice}},
        {1030, {F::kExtendNeighbors, F::kConfigurationFile}, {F::kModifyDevice}},
        // A layer-2 switch keeps no routes and speaks no BGP.
        {1009, {F::kExtendNeighbors, F::kExtendLanNeighbors, F::kTraceroute, F::kRemoveFromWorkspace,
                F::kDesignReader, F::kDeviceGroups},
         {F::kExtendWanNeighbors, F::kExtendBgpNeighbors, F::kRoutingTable, F::kModifyDevice}},
        // An end system is reached, not managed.
        {1004, {F::kPing, F::kTraceroute, F::kExternalTools},
         {F::kTelnetSsh, F::kConfigurationFile, F::kRemoveFromWorkspace, F::kDeviceGroups, F::kDesignReader}},
        // A generic device is modified by hand and has no design.
        {1021, {F::kModifyDevice, F::kConfigurationFile, F::kTelnetSsh, F::kDeviceGroups},
         {F::kDesignReader, F::kRemoveFromWorkspace, F::kExtendBgpNeighbors}},
        {1036, {F::kPing, F::kTraceroute}, {F::kTelnetSsh, F::kConfigurationFile}},
        // Clouds, hubs and types nobody knows offer nothing.
        {1024, {}, {F::kExtendNeighbors, F::kPing, F::kConfigurationFile, F::kDeviceGroups}},
        {0, {}, {F::kPing}},
        {5555, {}, {F::kPing}},
    };
    for (const auto& c : cases) {
        for (const int action : c.granted)
            EXPECT_TRUE(factory.IsValidAction(c.type, action)) << c.type << " " << action;
        for (const int action : c.refused)
            EXPECT_FALSE(factory.IsValidAction(c.type, action)) << c.type << " " << action;
    }
    // Type 1000 has many actions granted above, so a refusal here is due to the action number and
    // not to the type. Numbers outside the known actions must give false, including negative ones
    // and those too large to be a bit position in 64 bits.
    for (const int action : {-1, 0, 63, 64, 1000})
        EXPECT_FALSE(factory.IsValidAction(1000, action)) << action;
}
