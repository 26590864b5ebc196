// The advertisement fetcher against a local server, and the status-bar link it feeds.
#include "app/startpage/AdvertisementFetcher.h"
#include "app/startpage/AdvertisementLink.h"
#include "facetpack/ResourceIds.h"
#include "outside/basekit/CConf.h"
#include "outside/basekit/tests/FerranoxHomeFixture.h"
#include "platform/core/testsupport/LocalHttpServer.h"
#include "platform/ui/MessageTarget.h"
#include "platform/ui/tests/UiTestWait.h"

#include <QLabel>

#include <gtest/gtest.h>

using platform::testsupport::HttpReply;
using platform::testsupport::LocalHttpServer;

namespace {

// Runs the advertisement fetcher on its own thread against a local HTTP server, and checks the
// document parser and the link label separately. A fetcher test writes the address and the edition
// into the secondary configuration, starts the fetcher with the handle of an Owner, and waits for
// the WM_QX_ADVERTISEMENT messages that the Owner unpacks into its vector. The configuration is
// written before the start. Tests that expect nothing wait for a sign of the request, or a fixed
// time, before they look at the vector.
const char* const kDocument =
    "<root><ad>"
    "<sketch_edition><item url=\"https://example.test/full\">Full edition</item></sketch_edition>"
    "<sketch_edition_lite><item url=\"http://example.test/lite\">Lite edition</item></sketch_edition_lite>"
    "</ad></root>";

// Records what the fetcher posts to it.
struct Owner {
    std::vector<AdvertisementItem> items;
    // The handler writes to items through this, so an Owner must stay where it was built. items is
    // declared first and so outlives the target that fills it.
    platform::MessageTarget target{[this](UINT msg, WPARAM, LPARAM l) -> LRESULT {
        if (msg == WM_QX_ADVERTISEMENT)
            if (auto item = platform::TakePayload<AdvertisementItem>(l))
                items.push_back(*item);
        return 0;
    }};
};

class AdvertisementFetcherTest : public FerranoxHomeFixture {
protected:
    void SetUp() override
    {
        FerranoxHomeFixture::SetUp();
        ASSERT_TRUE(server.start()) << server.error();
    }
    void TearDown() override
    {
        // The fetcher goes while the home fixture and the server still stand. Left to the member's
        // destructor, it would outlive the base TearDown.
        fetcher.reset();
        FerranoxHomeFixture::TearDown();
    }
    // Run model 0 leads to the sketch_edition item and 2 to sketch_edition_lite, as the first test
    // shows.
    void Configure(const std::string& url, int runModel = 0)
    {
        CConf* second = CGlobalSet::Instance()->GetSecondConf();
        ASSERT_TRUE(second->SetValue("url", "Advertise", url));
        ASSERT_TRUE(second->SetValue("global", "RunModel", runModel));
    }
    void StartFor(platform::MessageHandle owner, AdvertisementFetcher::Timing timing = {})
    {
        // Assigning the new fetcher destroys the one of an earlier round. The timing is set before
        // Start so that the first request already runs under it.
        fetcher = std::make_unique<AdvertisementFetcher>();
        fetcher->SetTiming(timing);
        fetcher->Start(owner);
    }
    void StopAndJoin()
    {
        // Stop only asks the thread to end. IsRunning is expected to be false only once Join has
        // returned.
        fetcher->Stop();
        EXPECT_TRUE(fetcher->Join());
        EXPECT_FALSE(fetcher->IsRunning());
    }

    LocalHttpServer server;
    std::unique_ptr<AdvertisementFetcher> fetcher;
};

} // namespace

TEST_F(AdvertisementFetcherTest, PostsTheItemOfTheRunningEditionOnceAndStopsDuringTheWait)
{
    for (const int runModel : {0, 2}) {
        SCOPED_TRACE(runModel);
        server.setReply("/ad.xml", HttpReply{200, kDocument, "text/xml"});
        Configure(server.url("/ad.xml"), runModel);
        Owner owner;
        StartFor(owner.target.GetHandle());
        ASSERT_TRUE(uitest::waitUntil([&] { return !owner.items.empty(); }));
        // Gives a second, unwanted item time to arrive; without the pause the count of one would
        // prove little.
        uitest::spin(50);
        ASSERT_EQ(owner.items.size(), 1u); // the next attempt waits ten minutes
        EXPECT_EQ(owner.items[0].text, runModel == 2 ? "Lite edition" : "Full edition");
        EXPECT_EQ(owner.items[0].link, runModel == 2 ? "http://example.test/lite" : "https://example.test/full");
        StopAndJoin();
    }
}

TEST_F(AdvertisementFetcherTest, AnswersThatDoNotCarryAnItemPostNothing)
{
    // The run model stays 0 in these cases, so a document with only the lite item has nothing to
    // offer. The 404 and the cut-off reply are both built from the full document, so the status or
    // the broken transfer alone must keep the item back.
    struct Case {
        const char* name;
        HttpReply reply;
    } cases[] = {
        {"no item of the edition", {200, "<root><ad><sketch_edition_lite><item>x</item></sketch_edition_lite></ad></root>"}},
        {"not XML", {200, "<root><ad>"}},
        {"not found", {404, kDocument}},
        {"cut off", {200, kDocument, "text/xml", {}, HttpReply::Mode::Truncated}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.setReply("/ad.xml", c.reply);
        // The server counts over all cases. If two earlier cases made one request each, the third
        // starts from 2 and waits for a count of 3.
        const int before = server.requestCount("/ad.xml");
        Configure(server.url("/ad.xml"));
        Owner owner;
        StartFor(owner.target.GetHandle());
        ASSERT_TRUE(uitest::waitUntil([&] { return server.requestCount("/ad.xml") > before; }));
        // The request is counted before the fetcher has dealt with the answer, so a wrongly posted
        // item needs this time to show up.
        uitest::spin(100);
        EXPECT_TRUE(owner.items.empty());
        StopAndJoin();
    }
}

TEST(AdvertisementDocument, AnEmptyItemWithoutLinkGivesTwoEmptyTexts)
{
    // Both fields start filled, so the checks prove that parsing overwrites them with empty texts
    // and doesn't just leave them alone.
    AdvertisementItem item{"old", "old"};
    ASSERT_TRUE(AdvertisementFetcher::ParseDocument("<root><ad><sketch_edition><item/></sketch_edition></ad></root>",
                                                    "sketch_edition", item));
    EXPECT_EQ(item.text, "");
    EXPECT_EQ(item.link, "");
}

TEST_F(AdvertisementFetcherTest, AnAddressOfAnotherSchemeIsNeverFetched)
{
    // The port is that of the running server, so a fetcher that ignored the scheme would show up
    // in the request count.
    Configure("ftp://127.0.0.1:" + std::to_string(server.port()) + "/ad.xml");
    Owner owner;
    StartFor(owner.target.GetHandle());
    uitest::spin(200);
    EXPECT_TRUE(fetcher->IsRunning()); // waiting for the next attempt
    EXPECT_EQ(server.requestCount(), 0);
    StopAndJoin();
}

TEST_F(AdvertisementFetcherTest, StopDuringARequestEndsWhenTheRequestTimesOut)
{
    server.setReply("/ad.xml", HttpReply{200, kDocument, "text/xml", {}, HttpReply::Mode::Stall});
    Configure(server.url("/ad.xml"));
    Owner owner;
    AdvertisementFetcher::Timing timing;
    // Short limits keep the Join below brief, since it has to sit out the stalled request.
    timing.connectMs = 500;
    timing.sendMs = 1000;
    timing.receiveMs = 1000;
    StartFor(owner.target.GetHandle(), timing);
    // Stop has to come while the request is under way, so the test first waits until the server
    // has seen it.
    ASSERT_TRUE(uitest::waitUntil([&] { return server.requestCount("/ad.xml") == 1; }));
    fetcher->Stop();
    EXPECT_TRUE(fetcher->IsRunning()); // the request is not cut short
    EXPECT_TRUE(fetcher->Join());
    uitest::spin(20);
    EXPECT_TRUE(owner.items.empty());
}

TEST_F(AdvertisementFetcherTest, AnOwnerThatIsGoneGetsNothingAndAStartAgainReplacesTheThread)
{
    server.setReply("/ad.xml", HttpReply{200, kDocument, "text/xml"});
    Configure(server.url("/ad.xml"));
    // The handle is taken from an Owner that dies at the end of the block, so it then names no
    // living target.
    platform::MessageHandle gone = 0;
    {
        Owner owner;
        gone = owner.target.GetHandle();
    }
    StartFor(gone);
    ASSERT_TRUE(uitest::waitUntil([&] { return server.requestCount("/ad.xml") == 1; }));
    // Leaves the fetcher time to read the answer and try to post to the handle that is gone.
    uitest::spin(50);

    Owner owner;
    fetcher->Start(owner.target.GetHandle()); // the first thread is stopped and joined
    ASSERT_TRUE(uitest::waitUntil([&] { return owner.items.size() == 1; }));
    StopAndJoin();
}

TEST(AdvertisementLinkTest, OnlyHttpAndHttpsLinksAreKeptAndClickable)
{
    QLabel label;
    int clicks = 0;
    // The label is declared before the link and so outlives it.
    AdvertisementLink link(&label, [&] { ++clicks; });
    struct Case {
        const char* url;
        bool kept;
    } cases[] = {
        {"https://example.test/a", true}, {"HTTP://example.test/b", true}, {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},    {"/usr/bin/xterm", false},       {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const int before = clicks;
        // The same label serves all cases, so the first refused address follows a kept one and
        // must clear the url property it left behind.
        link.Show(AdvertisementItem{"Offer <b>now</b>", c.url});
        EXPECT_EQ(label.toolTip(), QStringLiteral("Offer <b>now</b>"));
        EXPECT_EQ(label.property("url").toString(), c.kept ? QString::fromLatin1(c.url) : QString());
        EXPECT_EQ(label.text().contains(QLatin1String("<a href")), c.kept);
        EXPECT_FALSE(label.text().contains(QLatin1String("<b>"))); // the text is shown as text
        // The signal is emitted directly, even where the label holds no anchor, so the click
        // handler must refuse such an address by itself.
        emit label.linkActivated(QString::fromLatin1(c.url));
        EXPECT_EQ(clicks - before, c.kept ? 1 : 0);
    }
}
