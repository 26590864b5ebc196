/*
 * Exercises a 64-bit id value: its validity and ordering, its decimal and hexadecimal texts, and
 * the generator. Generated ids carry a host number in their upper bits. That number is static
 * state shared by all threads and tests, so the tests that depend on it set it themselves first.
 */
#include "outside/basekit/QXGuid2.h"

#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(Guid2Test, ValidityAndSignedOrder)
{
    EXPECT_FALSE(QXGuid2().IsValid());
    EXPECT_EQ(QXGuid2().GetValue(), -1);
    EXPECT_FALSE(QXGuid2(0).IsValid());
    EXPECT_TRUE(QXGuid2(1).IsValid());
    // Taken as unsigned, -1 would be the largest value, so this holds only for a signed
    // comparison.
    EXPECT_TRUE(QXGuid2(-1) < QXGuid2(0));
    EXPECT_TRUE(QXGuid2(INT64_MIN) < QXGuid2(-1));
    EXPECT_TRUE(QXGuid2(0x100000000LL) > QXGuid2(0xFFFFFFFFLL));  // all 64 bits count
    EXPECT_EQ(QXGuid2(5), QXGuid2(5));
    EXPECT_NE(QXGuid2(5), QXGuid2(0x100000005LL));
}

TEST(Guid2Test, TextFormsRoundTripAndRejectJunk)
{
    for (const std::int64_t v : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{42}, INT64_MAX, INT64_MIN}) {
        const QXGuid2 g(v);
        EXPECT_EQ(QXGuid2::Parse(g.ToString(0), 0), g) << v;
        EXPECT_EQ(QXGuid2::ParseHex(g.ToStringHex()), g) << v;
        EXPECT_EQ(g.ToStringHex().size(), 16u);
    }
    EXPECT_EQ(QXGuid2(255).ToString(), "255");
    EXPECT_EQ(QXGuid2(255).ToStringHex(), "00000000000000ff");
    EXPECT_EQ(QXGuid2(-1).ToStringHex(), "ffffffffffffffff");
    EXPECT_EQ(QXGuid2::ParseHex("0xFF"), QXGuid2(255));

    // Starts at 7 so that the check after both loops shows that no refused text has changed the
    // target.
    QXGuid2 out(7);
    for (const char* bad : {"", "12x", " 12", "+1", "99999999999999999999", "abc"}) {
        EXPECT_FALSE(QXGuid2::TryParse(bad, out)) << bad;
        EXPECT_FALSE(QXGuid2::Parse(bad).IsValid()) << bad;
    }
    // The second text has 17 digits, one more than the 16 that 64 bits can hold.
    for (const char* bad : {"", "fffffffffffffffff", "-1", "xyz", "12 "})
        EXPECT_FALSE(QXGuid2::TryParseHex(bad, out)) << bad;
    EXPECT_EQ(out, QXGuid2(7));
}

TEST(Guid2Test, HostIdStaysWithinOneTo255)
{
    EXPECT_FALSE(QXGuid2::SetHostID(0));
    EXPECT_FALSE(QXGuid2::SetHostID(256));
    EXPECT_FALSE(QXGuid2::SetHostID(-3));
    EXPECT_TRUE(QXGuid2::SetHostID(255));
    EXPECT_EQ(QXGuid2::GetHostID(), 255);
    EXPECT_FALSE(QXGuid2::SetHostID(1000));
    EXPECT_EQ(QXGuid2::GetHostID(), 255);
}

TEST(Guid2Test, GeneratedIdsAreValidUniqueOrderedAndCarryTheHost)
{
    ASSERT_TRUE(QXGuid2::SetHostID(255));
    // Each thread fills a vector of its own, so the test needs no lock and the generator alone is
    // under contention.
    std::vector<std::vector<QXGuid2>> perThread(4);
    std::vector<std::thread> threads;
    for (auto& ids : perThread)
        threads.emplace_back([&ids] {
            for (int i = 0; i < 5000; ++i)
                ids.push_back(QXGuid2::GenerateGuid());
        });
    for (auto& t : threads)
        t.join();
    std::set<QXGuid2> all;
    for (const auto& ids : perThread) {
        for (std::size_t i = 0; i < ids.size(); ++i) {
            EXPECT_TRUE(ids[i].IsValid());
            // Host 255 fills bits 55 to 62 and leaves the sign bit clear, which keeps even the
            // highest host's ids positive.
            EXPECT_EQ(ids[i].GetValue() >> 55, 255);
            if (i > 0) {
                // Order is checked only within one thread, because the threads interleave freely.
                EXPECT_LT(ids[i - 1], ids[i]);
            }
        }
        all.insert(ids.begin(), ids.end());
    }
    // The set drops duplicates, so 4 threads times 5000 ids gives 20000 only if no two are equal.
    EXPECT_EQ(all.size(), 20000u);

    ASSERT_TRUE(QXGuid2::SetHostID(1));
    const QXGuid2 other = QXGuid2::GenerateGuid();
    EXPECT_EQ(other.GetValue() >> 55, 1);
    EXPECT_EQ(all.count(other), 0u);
}

} // namespace
