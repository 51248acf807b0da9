#pragma once
// The maker's documents and contact page, which the window's menu bar and
// the web page's menu open in the web browser. An address is scheme + "://"
// + the web site host + the entry's path; paths are already percent-encoded
// and go out unchanged.

#include <span>
#include <string>
#include <string_view>

namespace kwaro {

// The program's one setting: the maker's public web site. The home page,
// opened when the window closes, is this host with no path.
inline constexpr std::string_view MakerWebSiteHost = "www.kwaro.pl";

struct DocumentationLink {
    const char *entryName;     // the window's menu entry's object name
    std::string_view caption;  // as the menu shows it
    std::string_view scheme;   // empty: the entry has no address and does nothing
    std::string_view path;

    bool hasAddress() const { return !scheme.empty(); }
};

// "Opis produktów", in menu order.
std::span<const DocumentationLink> ProductDocumentationLinks();
// "Kontakt", an entry directly on the menu bar.
const DocumentationLink &ContactLink();

inline constexpr std::string_view ProductDocumentationMenuCaption = "Opis produktów";

// The whole address, "http://www.kwaro.pl/pdf/cennik.pdf"; empty for an
// entry without one.
std::string LinkAddressText(const DocumentationLink &link);
std::string HomePageAddressText();

}  // namespace kwaro
