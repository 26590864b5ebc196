#include <gtest/gtest.h>

#include "outside/basekit/QXDeviceFactory.h"

TEST(QXDeviceFactory, RegisteringASubTypeAgainKeepsTheObjectRecordsPointAt)
{
    QXDeviceFactory factory;
    ASSERT_TRUE(factory.RegisterType(7301, 1009, "Access Switch"));
    QXDevice* held = factory.CreateDevice(7301);
    ASSERT_NE(held, nullptr);

    ASSERT_TRUE(factory.RegisterType(7301, 1004, "Server"));
    EXPECT_EQ(factory.CreateDevice(7301), held);
    EXPECT_EQ(held->GetMainType(), 1004);
    EXPECT_EQ(held->GetTypeName(), "Server");
    EXPECT_EQ(factory.GetMainType(7301), 1004);

    EXPECT_FALSE(factory.RegisterType(-1, 1009, "x"));
    EXPECT_EQ(factory.CreateDevice(7302), nullptr);
    EXPECT_EQ(factory.GetMainType(7302), -1);
}
