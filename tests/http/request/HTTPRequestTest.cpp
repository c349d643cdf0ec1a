#include <gtest/gtest.h>

#include <string>

#include "http/core/EIdException.h"
#include "http/support/HTTPMemoryClient.h"
#include "http/transport/TIdStream.h"

namespace tarnwick::http::test {

namespace {

constexpr const char* kUpdateAgent =
    "Mozilla/5.0 (Windows NT 6.1; WOW64; rv:12.0) Gecko/20100101 Firefox/12.0";

// The request line and the Host line of what the client wrote.
struct Head {
    std::string requestLine;
    std::string hostLine;
};

Head FirstLines(const std::string& written) {
    const std::size_t first = written.find("\r\n");
    Head head{written.substr(0, first), ""};
    const std::size_t host = written.find("\r\nHost: ");
    if (host != std::string::npos) {
        head.hostLine = written.substr(host + 2, written.find("\r\n", host + 2) - host - 2);
    }
    return head;
}

}  // namespace

TEST(HTTPRequestTest, TheUpdateCheckRequestIsExactlyTheseBytes) {
    MemoryHTTP m(kOkAnswer);
    m.client.Request().UserAgent = kUpdateAgent;
    EXPECT_EQ(m.client.Get("http://www.tarnwick.example/tools/vornel/ver_2.php"), "ok");
    EXPECT_EQ(m.Written(),
              "GET /tools/vornel/ver_2.php HTTP/1.1\r\n"
              "Host: www.tarnwick.example\r\n"
              "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"
              "Accept-Encoding: identity\r\n"
              "User-Agent: Mozilla/5.0 (Windows NT 6.1; WOW64; rv:12.0) Gecko/20100101 "
              "Firefox/12.0\r\n"
              "\r\n");
    EXPECT_EQ(m.client.Port, 80);
    EXPECT_EQ(m.client.Host, "www.tarnwick.example");
}

TEST(HTTPRequestTest, TargetHostLineAndPortFollowTheURL) {
    struct Case {
        const char* url;
        const char* requestLine;
        const char* hostLine;
        int port;
    };
    const Case cases[] = {
        {"http://H/", "GET / HTTP/1.1", "Host: H", 80},
        {"http://H", "GET / HTTP/1.1", "Host: H", 80},
        {"http://H:8080/x", "GET /x HTTP/1.1", "Host: H:8080", 8080},
        {"http://H:80/", "GET / HTTP/1.1", "Host: H", 80},
        {"http://H:080/", "GET / HTTP/1.1", "Host: H:080", 80},
        {"http://H/a b", "GET /a b HTTP/1.1", "Host: H", 80},
        {"http://H/d/f.php?x=1&y=%20", "GET /d/f.php?x=1&y=%20 HTTP/1.1", "Host: H", 80},
        {"ftp://H:21/", "GET / HTTP/1.1", "Host: H:21", 21},
        {"http://[::1]:81/", "GET / HTTP/1.1", "Host: [::1]:81", 81},
        {"http://H:junk/", "GET / HTTP/1.1", "Host: H:junk", 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        MemoryHTTP m(kOkAnswer);
        m.client.Get(c.url);
        const Head head = FirstLines(m.Written());
        EXPECT_EQ(head.requestLine, c.requestLine);
        EXPECT_EQ(head.hostLine, c.hostLine);
        EXPECT_EQ(m.client.Port, c.port);
    }
}

TEST(HTTPRequestTest, UnusableURLsFailBeforeAnythingIsSent) {
    struct Case {
        const char* url;
        const char* message;
    };
    const Case cases[] = {
        {"ftp://H/", "Unknown Protocol"},
        {"https://H/", "IOHandler value is not valid"},
        {"HTTPS://H:8443/x", "IOHandler value is not valid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        MemoryHTTP m(kOkAnswer);
        try {
            m.client.Get(c.url);
            ADD_FAILURE() << "no exception";
        } catch (const EIdException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(m.Written(), "");
        EXPECT_FALSE(m.handler.Opened()) << "no connection may be made";
    }
}

TEST(HTTPRequestTest, AcceptEncodingAlwaysOffersIdentityOnce) {
    struct Case {
        const char* callerValue;
        const char* sent;
    };
    const Case cases[] = {
        {"", "Accept-Encoding: identity"},
        {"gzip", "Accept-Encoding: gzip, identity"},
        {"identity", "Accept-Encoding: identity"},
        {"gzip, identity;q=0.5", "Accept-Encoding: gzip, identity;q=0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.callerValue);
        MemoryHTTP m(kOkAnswer);
        m.client.Request().AcceptEncoding = c.callerValue;
        m.client.Get("http://H/");
        EXPECT_NE(m.Written().find(std::string("\r\n") + c.sent + "\r\n"), std::string::npos)
            << m.Written();
    }
}

TEST(HTTPRequestTest, HTTP10AsksForKeepAlive) {
    MemoryHTTP m(kOkAnswer);
    m.client.ProtocolVersion = pv1_0;
    m.client.Get("http://H/x");
    EXPECT_EQ(m.Written(),
              "GET /x HTTP/1.0\r\n"
              "Connection: keep-alive\r\n"
              "Host: H\r\n"
              "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"
              "Accept-Encoding: identity\r\n"
              "User-Agent: " +
                  std::string(TIdHTTPRequest::kDefaultUserAgent) + "\r\n\r\n");
}

TEST(HTTPRequestTest, MethodsOfHTTP11AreRefusedUnderHTTP10) {
    for (const char* method : {"PUT", "delete", "Trace", "OPTIONS"}) {
        SCOPED_TRACE(method);
        MemoryHTTP m(kOkAnswer);
        m.client.ProtocolVersion = pv1_0;
        try {
            m.client.DoRequest(method, "http://H/", nullptr, nullptr, {});
            ADD_FAILURE() << "no exception";
        } catch (const EIdException& e) {
            EXPECT_STREQ(e.what(), "Request method requires HTTP version 1.1");
        }
    }
}

TEST(HTTPRequestTest, HeaderFieldsAreComposedInTheirOrder) {
    MemoryHTTP m(kOkAnswer);
    TIdHTTPRequest& r = m.client.Request();
    r.ContentType = "text/plain";
    r.CharSet = "utf-8";
    r.CacheControl = "no-cache";
    r.Referer = "http://R/";
    r.UserAgent = "UA";
    r.BasicAuthentication = true;
    r.Username = "Aladdin";
    r.Password = "open sesame";
    r.CustomHeaders.AddValue("X-One", "1");
    TIdMemoryStream source(TIdBytes{'a', 'b', 'c'});
    TIdMemoryStream body;
    m.client.DoRequest("POST", "http://H/p", &source, &body, {});
    EXPECT_EQ(m.Written(),
              "POST /p HTTP/1.1\r\n"
              "Content-Type: text/plain; charset=utf-8\r\n"
              "Content-Length: 3\r\n"
              "Cache-control: no-cache\r\n"
              "X-One: 1\r\n"
              "Host: H\r\n"
              "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"
              "Accept-Encoding: identity\r\n"
              "Referer: http://R/\r\n"
              "User-Agent: UA\r\n"
              "Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==\r\n"
              "\r\n"
              "abc");
}

TEST(HTTPRequestTest, NonAsciiHeaderTextIsSentAsQuestionMarks) {
    MemoryHTTP m(kOkAnswer);
    m.client.Request().UserAgent = "Caf\xE9";
    m.client.Get("http://H/");
    EXPECT_NE(m.Written().find("\r\nUser-Agent: Caf?\r\n"), std::string::npos);
}

TEST(HTTPRequestTest, RelativeTargetsResolveAgainstThePreviousRequest) {
    const std::string two = std::string(kOkAnswer) + std::string(kOkAnswer);
    MemoryHTTP m(two);
    m.client.Get("http://H:81/a/b/c.txt?q");
    m.client.Get("../d/e.txt");
    const std::string w = m.Written();
    const std::size_t second = w.find("GET ", 1);
    ASSERT_NE(second, std::string::npos) << w;
    EXPECT_EQ(FirstLines(w.substr(second)).requestLine, "GET /a/d/e.txt HTTP/1.1");
    EXPECT_EQ(FirstLines(w.substr(second)).hostLine, "Host: H:81");
    EXPECT_EQ(m.client.URL().Query, "") << "the new query replaces the old one, also when empty";
}

TEST(HTTPRequestTest, Base64OfEveryRemainderLength) {
    EXPECT_EQ(EncodeBase64(""), "");
    EXPECT_EQ(EncodeBase64("f"), "Zg==");
    EXPECT_EQ(EncodeBase64("fo"), "Zm8=");
    EXPECT_EQ(EncodeBase64("foo"), "Zm9v");
    EXPECT_EQ(EncodeBase64("foob"), "Zm9vYg==");
    EXPECT_EQ(EncodeBase64("\xFF\xFE\xFD"), "//79");
}

}  // namespace tarnwick::http::test
