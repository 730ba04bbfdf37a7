/*
 * Checks which web addresses may be opened, and that InputState refuses the others before they
 * reach the opener callback. A table of addresses runs through isOpenableAddress, one
 * parameterised test per row. The last test drives openAddress first with no opener set, then with
 * a lambda that records what it is handed.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/Address.h"
#include "input/InputState.h"

namespace fw {
namespace {

struct AddressCase {
    std::string address;
    bool opens;
};

class Addresses : public ::testing::TestWithParam<AddressCase> {};

TEST_P(Addresses, OnlyHttpsWithAHostOpens) {
    EXPECT_EQ(isOpenableAddress(GetParam().address), GetParam().opens) << GetParam().address;
}

// The row with an @ is refused although it starts like a normal address: what precedes the @ is a
// user name, and the host is the part after it. The last row is 20 + 3000 characters long and
// otherwise well formed, so its length is what gets it refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, Addresses,
    ::testing::Values(AddressCase{"https://example.com", true},
                      AddressCase{"https://example.com/privacy?lang=en#top", true},
                      AddressCase{"HTTPS://Example.com/", true},
                      AddressCase{"https://example.com:8443/x", true},
                      AddressCase{"http://example.com", false},
                      AddressCase{"file:///etc/passwd", false},
                      AddressCase{"javascript:alert(1)", false},
                      AddressCase{"market://details?id=x", false}, AddressCase{"https:", false},
                      AddressCase{"https://", false}, AddressCase{"https:///path", false},
                      AddressCase{"https://good.example@evil.example/", false},
                      AddressCase{"https://example.com/a b", false},
                      AddressCase{"https://example.com/\n--help", false},
                      AddressCase{" https://example.com", false},
                      AddressCase{"https://exa\xc3\xa9mple.com", false}, AddressCase{"", false},
                      AddressCase{"https://example.com/" + std::string(3000, 'a'), false}));

TEST(OpenAddress, OnlyOpenableAddressesReachTheOpener) {
    InputState input;
    EXPECT_FALSE(input.openAddress("https://example.com"));  // no opener: logged only
    std::vector<std::string> opened;
    // Captured by reference, so setting it to false later makes the opener report failure: that
    // call is still recorded, and openAddress passes the false on.
    bool succeeds = true;
    input.setAddressOpener([&](const std::string& a) {
        opened.push_back(a);
        return succeeds;
    });
    EXPECT_TRUE(input.openAddress("https://example.com/store"));
    EXPECT_FALSE(input.openAddress("file:///bin/sh"));
    succeeds = false;
    EXPECT_FALSE(input.openAddress("https://example.com/down"));
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://example.com/store", "https://example.com/down"}));
}

}  // namespace
}  // namespace fw
