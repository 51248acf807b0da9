#include "ui/DocumentationLinks.h"

#include <QByteArray>

namespace kwaro::ui {
namespace {

QUrl FromText(const std::string &address)
{
    return QUrl::fromEncoded(QByteArray(address.data(), static_cast<qsizetype>(address.size())), QUrl::StrictMode);
}

}  // namespace

QUrl LinkAddress(const DocumentationLink &link) { return FromText(LinkAddressText(link)); }

QUrl HomePageAddress() { return FromText(HomePageAddressText()); }

}  // namespace kwaro::ui
