// The worked example composed in the page's order form, as a user does it,
// writes the window's document byte for byte.

#include "WorkedExample.h"

#include "support/TypicalOrderDocument.h"

#include <gtest/gtest.h>

namespace kwaro::web {
namespace {

TEST(WorkedExample, GivesTheWindowsDocumentInBothEncodings)
{
    const OrderEditor order = ComposeWorkedExample();
    EXPECT_EQ(order.totalText(), "4144,00");
    for (const DocumentEncoding &encoding : {DocumentEncoding::Utf8(), DocumentEncoding::Windows1250()}) {
        const QByteArray expected = testsupport::TypicalOrderDocument(encoding);
        EXPECT_EQ(order.documentBytes(encoding), expected.toStdString()) << encoding.name();
    }
}

}  // namespace
}  // namespace kwaro::web
