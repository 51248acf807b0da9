#pragma once
// Orders composed in the page's order form, which follows the window's
// rules click for click, and what opening their links in a fresh form gives.

#include "web/EditorReplay.h"
#include "link/OrderLink.h"
#include "web/OrderEditor.h"

#include <gtest/gtest.h>

#include <string>

namespace kwaro::linktest {

inline constexpr std::string_view TodaysList = "2024-01";
inline constexpr std::string_view PageAddress = "http://www.kwaro.pl/kalkulator/";

inline std::string LinkOf(const web::OrderEditor &order)
{
    return OrderLinkAddress(PageAddress, LinkedOrderOfEditor(order, TodaysList));
}

// The hidden threshold fields keep what was typed for an earlier product;
// the document ignores them and a link leaves them out.
inline OrderSnapshot Shown(OrderSnapshot snapshot)
{
    for (OrderLineSnapshot &line : snapshot.lines) {
        const Product *product = FindProduct(line.product);
        for (int k = product ? product->thresholdCount : 0; k < MaxThresholdFields; ++k)
            line.thresholdTexts[static_cast<std::size_t>(k)].clear();
    }
    return snapshot;
}

inline bool SameSnapshot(const OrderSnapshot &a, const OrderSnapshot &b)
{
    if (a.lines.size() != b.lines.size() || a.deliveryDateText != b.deliveryDateText || a.totalText != b.totalText)
        return false;
    for (std::size_t i = 0; i < a.lines.size(); ++i) {
        const OrderLineSnapshot &x = a.lines[i];
        const OrderLineSnapshot &y = b.lines[i];
        if (x.product != y.product || x.productText != y.productText || x.ticks.first != y.ticks.first ||
            x.ticks.second != y.ticks.second || x.thresholdTexts != y.thresholdTexts || x.quantity != y.quantity ||
            x.lineValueText != y.lineValueText)
            return false;
    }
    return true;
}

// Opens `link` in a fresh form; fails the test on a refusal.
inline web::OrderEditor Opened(const std::string &link)
{
    web::OrderEditor opened;
    const OrderLinkReading reading = ReadOrderLink(link, TodaysList);
    EXPECT_EQ(reading.refusal, "") << link;
    ReplayLinkSteps(opened, reading.actions);
    return opened;
}

// The promise: the same lines, ticks, disabled items, prices and texts,
// and the same document in both encodings.
inline void ExpectSameOrder(const web::OrderEditor &original, const web::OrderEditor &opened)
{
    ASSERT_EQ(opened.lineCount(), original.lineCount());
    for (int k = 1; k <= original.lineCount(); ++k)
        for (std::size_t g = 0; g < 2; ++g)
            EXPECT_EQ(opened.line(k).groups[g].state, original.line(k).groups[g].state) << "line " << k;
    EXPECT_TRUE(SameSnapshot(Shown(opened.snapshot()), Shown(original.snapshot())));
    EXPECT_EQ(opened.totalText(), original.totalText());
    for (const DocumentEncoding &encoding : {DocumentEncoding::Utf8(), DocumentEncoding::Windows1250()})
        EXPECT_EQ(opened.documentBytes(encoding), original.documentBytes(encoding)) << encoding.name();
}

}  // namespace kwaro::linktest
