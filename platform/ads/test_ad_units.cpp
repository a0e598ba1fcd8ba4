/*
 * Checks that an ad unit id belongs to the requested format and words the error when it does not.
 * The id is compared with that format's pair first and with the other formats' pairs next, so a
 * mix-up of formats gets a different message from an unknown id.
 */
#include "platform/ads/test_ad_units.h"

#include <array>
#include <string>

namespace platform::ads {
namespace {

// The formats searched for a mismatched id. A new AdFormat needs an entry here and a case in both
// switches, or its ids, given for another format, are reported as invalid.
constexpr std::array kFormats{AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded};

std::string_view FormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return "banner";
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::Rewarded:
        return "rewarded";
    }
    return "unknown";
}

// Either platform's id passes, whatever platform the code runs on.
bool IsTestUnitOf(AdFormat format, std::string_view adUnitId) {
    const TestAdUnitIds ids = TestAdUnitIdsFor(format);
    return adUnitId == ids.android || adUnitId == ids.ios;
}

} // namespace

TestAdUnitIds TestAdUnitIdsFor(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return {.android = "ca-app-pub-3940256099942544/6300978111",
                .ios = "ca-app-pub-3940256099942544/2934735716"};
    case AdFormat::Interstitial:
        return {.android = "ca-app-pub-3940256099942544/1033173712",
                .ios = "ca-app-pub-3940256099942544/4411468910"};
    case AdFormat::Rewarded:
        return {.android = "ca-app-pub-3940256099942544/5224354917",
                .ios = "ca-app-pub-3940256099942544/1712485313"};
    }
    return {};
}

std::optional<AdError> CheckTestAdUnit(AdFormat format, std::string_view adUnitId) {
    if (IsTestUnitOf(format, adUnitId)) {
        return std::nullopt;
    }
    const std::string quoted = "\"" + std::string(adUnitId) + "\"";
    // The requested format has already failed, so a match here is another one: a banner id checked
    // as Rewarded "is a test unit for banner ads, not for rewarded ads".
    for (AdFormat other : kFormats) {
        if (IsTestUnitOf(other, adUnitId)) {
            return AdError{"Ad unit " + quoted + " is a test unit for " + std::string(FormatName(other)) +
                           " ads, not for " + std::string(FormatName(format)) + " ads."};
        }
    }
    return AdError{"Invalid ad unit id " + quoted + ": the test ad network fills only its test ad units."};
}

} // namespace platform::ads
