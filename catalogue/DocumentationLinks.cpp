#include "catalogue/DocumentationLinks.h"

namespace kwaro {
namespace {

constexpr std::string_view Http = "http";
constexpr std::string_view Https = "https";
constexpr std::string_view NoAddress = "";

constexpr DocumentationLink ProductDocuments[] = {
    {"MenuItem12", "#Cennik#", Http, "/pdf/cennik.pdf"},
    {"MenuItem3", "PKZ 2", Http, "/pdf/dok_pl_pkz2.pdf"},
    {"MenuItem4", "PKZ 3", Http, "/pdf/dok_pl_pkz3.pdf"},
    {"MenuItem11", "PKZ 6", Http, "/pdf/dok_pl_pkz6.pdf"},
    {"MenuItem38", "PKZ6 z DMV6a i wyj. 4-20mA", Http, "/pdf/DTR%20pkz6%204-20mA_pl.pdf"},
    {"MenuItem6", "PKZ 12", Http, "/pdf/dok_pl_pkz12.pdf"},
    {"MenuItem20", "PKZ 12W", Http, "/pdf/dok_pl_pkz12w.pdf"},
    {"MenuItem21", "PKZ 12D", Http, "/dok.html"},
    {"MenuItem22", "PKZ 12WD", Http, "/pdf/dok_pl_pkz12wd.pdf"},
    {"MenuItem7", "PKZ 13", Http, "/pdf/PKZ13_DTR.pdf"},
    {"MenuItem18", "PKZ18", Http, "/pdf/PKZ18-DTR_pl.pdf"},
    {"MenuItem5", "PKZ 24", Http, "/pdf/PKZ24_DTR.pdf"},
    {"MenuItem8", "ELN 3", Http, "/pdf/ELN3_DTR.pdf"},
    {"MenuItem31", "ELN3/3", Https, "/pdf/dok_pl_ELN3_3.pdf"},
    {"MenuItem9", "DMV 6a (do PKZ6)", Http, "/pdf/dok_pl_dmv6a.pdf"},
    {"MenuItem10", "DMV 6b (do PKZ12D, PKZ12WD, PKZ18)", Http, "/pdf/dok_pl_dmv6b.pdf"},
    {"MenuItem32", "DMV6c (samodzielny)", Http, "/pdf/dok_pl_dmv6c.pdf"},
    {"MenuItem13", "DMV 24 (do PKZ24)", Http, "/pdf/dok_pl_dmv24.pdf"},
    {"MenuItem19", "Czujnik PTC", Https, "/pdf/Czujniki%20PTC%20i%20Pt100%20informacje.pdf"},
    {"MenuItem14", "Wiązka PTC standard", Http, "/pdf/wiazka%20PTC.pdf"},
    {"MenuItem27", "Wiązka PTC-9", Https, "/pdf/wiazka%20PTC_3progi_dtr.pdf"},
    {"MenuItem23", "Wiązka PTC/Pt100", Http, "/pdf/WiazkaPTC+Pt100_dtr.pdf"},
    {"MenuItem15", "Czujnik Pt100 2p.", Http, "/pdf/Czujnik%20Pt100%202przewod.pdf"},
    {"MenuItem16", "Czujnik Pt100 3p.", Http, "/pdf/Czujnik%20Pt100%203przewod.pdf"},
    {"MenuItem17", "Czujnik Pt100 4p.", Http, "/pdf/Czujnik%20Pt100%204przewod.pdf"},
    {"MenuItem24", "Czujnik pt100 2p. 6kV", Https, "/pdf/PT100_2przew_6kV_dtr.pdf"},
    {"MenuItem33", "Czujnik Pt100 2p. 30kV", Https, "/pdf/PT100_2przew_30kV_dtr.pdf"},
    {"MenuItem25", "Czujnik Pt100 3p. 6kV", NoAddress, ""},
    {"MenuItem34", "Czujnik Pt100 3p. 30kV", NoAddress, ""},
    {"MenuItem35", "Czujnik KTSB-ZL (w osłonie stalowej)", NoAddress, ""},
    {"MenuItem26", "Tester dla PKZ-12", Http, "/pdf/DTR_TesterPKZ12x.pdf"},
    {"MenuItem28", "Skrzynka KPR 12A", Https, "/pdf/Skrzynka%20KPR-12A.pdf"},
    {"MenuItem29", "Skrzynka KPR 12B", Https, "/pdf/Skrzynka%20KPR-12B.pdf"},
    {"MenuItem30", "Skrzynka KPR 12C", Https, "/pdf/Skrzynka%20KPR-12C.pdf"},
    {"MenuItem36", "Wskaźnik pom. ELN12 (z pokrywą)", NoAddress, ""},
    {"MenuItem37", "Wskaźnik pom. ELN12 (montaż w pokrywie)", NoAddress, ""},
};

constexpr DocumentationLink Contact{"MenuItem2", "Kontakt", Http, "/kon.html"};

std::string AddressOf(std::string_view scheme, std::string_view path)
{
    std::string address(scheme);
    address += "://";
    address += MakerWebSiteHost;
    address += path;
    return address;
}

}  // namespace

std::span<const DocumentationLink> ProductDocumentationLinks() { return ProductDocuments; }

const DocumentationLink &ContactLink() { return Contact; }

std::string LinkAddressText(const DocumentationLink &link)
{
    return link.hasAddress() ? AddressOf(link.scheme, link.path) : std::string();
}

std::string HomePageAddressText() { return AddressOf("http", ""); }

}  // namespace kwaro
