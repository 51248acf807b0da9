#pragma once
// The maker's notice of the newest release, a small JSON file published
// beside the packages (scripts/release.sh writes it as kwaro-latest.json):
//
//   {"version": "2027.1", "price_list": "01.2027", "release_date": "2027-01-15",
//    "packages": [{"file": "kwaro_2027.1_amd64.deb", "sha256": "..."}, ...]}
//
// The program believes only the version and the price list's date, and only
// when both read as such and the version is a release of that list: the
// notice comes over the network, so it is never the source of an address or
// of any other text the window shows.

#include "catalogue/ReleaseVersion.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace kwaro::update {

struct ReleaseNotice {
    ReleaseVersion version;
    PriceListDate priceList;
};

// Nothing for bytes that are not such a notice; WHY, when given, then says
// what is wrong, for the program's debug output.
std::optional<ReleaseNotice> ReadReleaseNotice(const QByteArray &bytes, QString *why = nullptr);

}  // namespace kwaro::update
