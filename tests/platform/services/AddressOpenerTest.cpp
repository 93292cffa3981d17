// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/services/AddressOpener.h"

namespace tenacts {
namespace {

// Checks which addresses AddressOpener lets through and how it hands them to xdg-open. Mode and
// recorded requests are static state, so the fixture sets Record mode and empties the list before
// and after each test. The first two tests stay in Record mode, where an accepted address is only
// noted in requests(). The last two switch to Launch and change PATH around the call to open, so
// that the search for xdg-open finds a script written by the test or nothing.
class AddressOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        AddressOpener::setMode(AddressOpener::Mode::Record);
        AddressOpener::clearRequests();
    }
    void TearDown() override {
        AddressOpener::setMode(AddressOpener::Mode::Record);
        AddressOpener::clearRequests();
    }
    LogCapture log;
};

TEST_F(AddressOpenerTest, RefusesEverythingButWellFormedWebAddresses) {
    const std::vector<std::string> refused{"",
                                           "ftp://x",
                                           "file:///etc/passwd",
                                           "javascript:alert(1)",
                                           "https://",
                                           "http://",
                                           "http://exa mple.com",
                                           "https://example.com/a b",
                                           "https://example.com/\n",
                                           std::string("https://example.com/\0x", 22),
                                           "https://example.com/\x7f",
                                           "https://ex\xc3\xa4mple.com",
                                           "-https://example.com",
                                           "https:example.com",
                                           "https:/example.com",
                                           "mailto:someone@example.com",
                                           "https://user@evil.example",
                                           "https://user:pw@example.com/",
                                           "https://exa_mple.com",
                                           "https://.example.com",
                                           "https://example..com",
                                           "https://example.com:",
                                           "https://example.com:0",
                                           "https://example.com:99999",
                                           "https://example.com:80a",
                                           "https://[zz::1]/",
                                           "data:text/html,<b>hi</b>",
                                           std::string("https://x.example/") + std::string(2049 - 18, 'a')};
    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        // Both calls have to refuse, because open() must hold even for a caller that did not ask
        // isAllowed() first.
        EXPECT_FALSE(AddressOpener::isAllowed(url));
        EXPECT_FALSE(AddressOpener::open(url));
    }
    EXPECT_TRUE(AddressOpener::requests().empty());
    EXPECT_TRUE(log.contains("AddressOpener: refused address \"ftp://x\""));
    // A raw line break in the address would split the log entry in two, so it has to appear as the
    // text \x0a.
    EXPECT_TRUE(log.contains("AddressOpener: refused address \"https://example.com/\\x0a\""))
        << "control characters are escaped in the log line";
}

TEST_F(AddressOpenerTest, AcceptsHttpAndHttpsAddressesAndRecordsThemInRecordMode) {
    // Characters such as ';', '$', '&' and a single quote are legal in an address and pass the
    // check, which is why launching must not go through a shell.
    const std::string accepted[] = {"http://example.com",
                                    "https://example.com/",
                                    "HTTPS://Example.COM:8443/path?q=1&r=%20#frag",
                                    "https://[::1]:8080/",
                                    "https://store.example.org/apps/details?id=org.example.tenacts",
                                    "http://192.168.0.1/a;b$c'd"};
    for (const std::string& url : accepted) {
        SCOPED_TRACE(url);
        EXPECT_TRUE(AddressOpener::open(url));
    }
    EXPECT_EQ(AddressOpener::requests(), std::vector<std::string>(std::begin(accepted), std::end(accepted)));
}

TEST_F(AddressOpenerTest, LaunchesTheOpenerWithTheAddressAsOneArgumentAndNoShell) {
    const auto dir = std::filesystem::temp_directory_path() / "tenacts-opener-test";
    // An args.txt left by a run that stopped early would end the wait below before the new script
    // has written anything.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto script = dir / "xdg-open";
    const auto out = dir / "args.txt";
    {
        // The stream lives in its own block so that the script is flushed and closed before it is
        // started.
        std::ofstream s(script);
        // A stand-in opener that writes its argument count and arguments, then lets the test see them at
        // once.
        s << "#!/bin/sh\n"
          << "PATH=/usr/bin:/bin\n"
          << "printf '%s|' \"$#\" \"$@\" > '" << out.string() << ".tmp'\n"
          << "mv '" << out.string() << ".tmp' '" << out.string() << "'\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    const std::string savedPath = oldPath ? oldPath : "";
    // PATH holds nothing but the test folder, so a real xdg-open cannot be found. It is put back
    // before the first ASSERT, which could leave the test early.
    setenv("PATH", dir.c_str(), 1);

    AddressOpener::setMode(AddressOpener::Mode::Launch);
    // A shell would act on the semicolon, the ampersand, the backticks and the $( ) here, and the
    // script would then receive a different text. An exact match shows that none of them was
    // interpreted.
    const std::string url = "https://example.com/$(touch%20pwned);x`id`&y=1";
    const bool started = AddressOpener::open(url);
    setenv("PATH", savedPath.c_str(), 1);
    ASSERT_TRUE(started);
    // open() may return before the script has finished, so the test polls for up to 500 * 10 ms =
    // 5 seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(out);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "1|" + url + "|");
    EXPECT_TRUE(AddressOpener::requests().empty()) << "launched, not recorded";
    std::filesystem::remove_all(dir);
}

TEST_F(AddressOpenerTest, AMissingOpenerIsLoggedAndReportedAsFailure) {
    const char* oldPath = std::getenv("PATH");
    const std::string savedPath = oldPath ? oldPath : "";
    setenv("PATH", "/nonexistent-tenacts", 1);
    AddressOpener::setMode(AddressOpener::Mode::Launch);
    const bool started = AddressOpener::open("https://example.com/");
    setenv("PATH", savedPath.c_str(), 1);
    // A program that cannot be started must be reported by open() itself, not just by a child
    // process that ends early.
    EXPECT_FALSE(started);
    EXPECT_EQ(log.count("AddressOpener: could not start xdg-open: No such file or directory"), 1);
}

}  // namespace
}  // namespace tenacts
