/*
 * Checks how an address is split into its parts and how connection options follow from constructor
 * arguments. One test runs ParseUrl over a table of accepted and refused addresses; the other
 * builds CAsnycHttp objects and compares what GetOptions and UrlFor give back.
 */
#include "outside/basekit/CAsnycHttp.h"

#include <gtest/gtest.h>

TEST(ParseUrl, SplitsServicesServersPathsAndPorts)
{
    struct Case {
        const char* address;
        bool parses;
        UrlParts::Service service;
        const char* server;
        const char* object;
        // An address without a port is expected to give 80, or 443 for https; the ftp row expects
        // 80 as well.
        int port;
    } cases[] = {
        {"http://example.test", true, UrlParts::kHttp, "example.test", "/", 80},
        {"HTTPS://example.test/a/b.zip?x=1", true, UrlParts::kHttps, "example.test", "/a/b.zip?x=1", 443},
        {"http://127.0.0.1:8080/ad.xml", true, UrlParts::kHttp, "127.0.0.1", "/ad.xml", 8080},
        {"http://user:pw@host/x", true, UrlParts::kHttp, "host", "/x", 80},
        {"ftp://host/x", true, UrlParts::kOther, "host", "/x", 80},
        {"javascript:alert(1)", false, UrlParts::kOther, "", "/", 0},
        {"host/x", false, UrlParts::kOther, "", "/", 0},
        {"http:///x", false, UrlParts::kOther, "", "/", 0},
        {"http://host:99999/", false, UrlParts::kOther, "", "/", 0},
        {"http://host:8a/", false, UrlParts::kOther, "", "/", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        UrlParts parts;
        ASSERT_EQ(ParseUrl(c.address, parts), c.parses);
        // For a refused address only the return value counts, so the other columns of those rows
        // are never compared.
        if (!c.parses)
            continue;
        EXPECT_EQ(parts.service, c.service);
        EXPECT_EQ(parts.server, c.server);
        EXPECT_EQ(parts.object, c.object);
        EXPECT_EQ(parts.port, c.port);
    }
    UrlParts withUser;
    ASSERT_TRUE(ParseUrl("http://user:pw@host/x", withUser));
    EXPECT_EQ(withUser.user, "user");
    EXPECT_EQ(withUser.password, "pw");
}

TEST(CAsnycHttpTest, AccessTypesChooseTheProxy)
{
    const CAsnycHttp direct("h", false, 80, 1, 2, 3, CAsnycHttp::kAccessDirect, "", "", "");
    // Direct access gives a proxy value that is present but empty. That differs from
    // kAccessPreconfig below, where no value is present at all, so callers must test has_value
    // before reading it.
    ASSERT_TRUE(direct.GetOptions().proxy.has_value());
    EXPECT_EQ(*direct.GetOptions().proxy, "");
    const CAsnycHttp viaProxy("h", true, 443, 1, 2, 3, CAsnycHttp::kAccessProxy, "https=http://p:3128", "u", "s");
    // The entry's "https=" prefix is removed and the proxy address behind it is kept.
    EXPECT_EQ(*viaProxy.GetOptions().proxy, "http://p:3128");
    EXPECT_EQ(viaProxy.GetOptions().proxyUser, "u");
    // The port is written out even where it is the default for the scheme.
    EXPECT_EQ(viaProxy.UrlFor("/a"), "https://h:443/a");
    const CAsnycHttp preconfig("h", false, 80, 1, 2, 3, CAsnycHttp::kAccessPreconfig, "", "", "");
    EXPECT_FALSE(preconfig.GetOptions().proxy.has_value());
}
