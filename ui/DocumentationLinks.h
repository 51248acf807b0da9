#pragma once
// The maker's documents and contact page as addresses the desktop opens.

#include "catalogue/DocumentationLinks.h"

#include <QUrl>

namespace kwaro::ui {

using kwaro::ContactLink;
using kwaro::DocumentationLink;
using kwaro::MakerWebSiteHost;
using kwaro::ProductDocumentationLinks;
using kwaro::ProductDocumentationMenuCaption;

QUrl LinkAddress(const DocumentationLink &link);
QUrl HomePageAddress();

}  // namespace kwaro::ui
