// Writes what the web edition's tests under Node.js and in the browsers hold
// the page to, from the tables and the document the native tests use:
//
//   write_web_expectations FOLDER
//
//   FOLDER/expectations.json              set-up prices, click scripts and
//                                         the delivery date's key cases
//   FOLDER/worked-example.utf-8.txt       the worked example's document,
//   FOLDER/worked-example.windows-1250.txt  written out by hand, per encoding
//   FOLDER/mark-32.png                    the maker's mark as the window
//                                         draws it, 32 x 32, for the page's
//                                         icon to be held to
//   FOLDER/worked-example.link            the worked example's link, as the
//                                         program writes it natively (the
//                                         published page's address)
//   FOLDER/typed-over.link                an order of Unicode thresholds, a
//   FOLDER/typed-over.ENCODING.txt        part of a date and a typed total:
//                                         its link and its document, natively

#include "catalogue/OptionRuleScripts.h"
#include "catalogue/ProductIndex.h"
#include "catalogue/SetupPrices.h"
#include "support/TypicalOrderDocument.h"
#include "ui/brand/MakerMark.h"
#include "web/EditorReplay.h"
#include "link/OrderLink.h"
#include "web/DeliveryDateKeystrokes.h"
#include "web/OrderEditor.h"
#include "web/PriceListName.h"
#include "web/PublishedPage.h"
#include "web/WorkedExample.h"

#include <QString>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string ExpectationsJson()
{
    std::string json = "{\n  \"setupPrices\": [\n";
    bool first = true;
    for (const kwaro::SetupRow &row : kwaro::kSetupPrices) {
        json += first ? "" : ",\n";
        first = false;
        json += "    {\"product\": " + std::to_string(row.index) + ", \"priceAtOne\": " + Quoted(row.priceAtOne) +
                ", \"quantity\": " + Quoted(row.quantity) + ", \"priceAtQuantity\": " + Quoted(row.priceAtQuantity) +
                "}";
    }
    json += "\n  ],\n  \"clickScripts\": [\n";
    first = true;
    for (const kwaro::Script &script : kwaro::Scripts()) {
        json += first ? "" : ",\n";
        first = false;
        json += "    {\"name\": " + Quoted(script.name) + ", \"product\": " + std::to_string(script.index) +
                ", \"group\": " + (script.group == kwaro::OptionGroupId::First ? "0" : "1") +
                ", \"startTicked\": " + Quoted(script.startTicked) + ", \"startEnabled\": " +
                Quoted(script.startEnabled) + ", \"steps\": [";
        for (std::size_t k = 0; k < script.steps.size(); ++k) {
            const kwaro::Step &step = script.steps[k];
            json += (k ? ", " : "") + std::string("{\"click\": ") + std::to_string(step.click) +
                    ", \"ticked\": " + Quoted(step.ticked) + ", \"enabled\": " + Quoted(step.enabled) + "}";
        }
        json += "]}";
    }
    json += "\n  ],\n  \"dateKeystrokes\": [\n";
    first = true;
    for (const kwaro::testsupport::DateKeystrokeCase &row : kwaro::testsupport::DateKeystrokeCases) {
        json += first ? "" : ",\n";
        first = false;
        json += "    {\"name\": " + Quoted(row.name) + ", \"keys\": " + Quoted(row.keys) +
                ", \"shows\": " + Quoted(row.shows) + ", \"caret\": " + std::to_string(row.caret) + "}";
    }
    json += "\n  ]\n}\n";
    return json;
}

// What the link's writer holds apart: texts of any script and of the
// link's own separators, a date cut short, a total typed over.
kwaro::web::OrderEditor TypedOverOrder()
{
    kwaro::web::OrderEditor order;
    order.chooseProduct(1, kwaro::ProductIndex::WiazkaPtc9);
    order.typeThreshold(1, 1, "≥120 °C");
    order.typeThreshold(1, 3, "zażółć ~.%#&=+ żółw");
    order.typeQuantity(1, "12");
    order.addLine();
    order.chooseProduct(2, kwaro::ProductIndex::Pkz6);
    order.clickOption(2, kwaro::OptionGroupId::First, 1);
    order.typeDeliveryDate("1.9.2023");
    order.typeTotal("do uzgodnienia, ok. 9 000 zł");
    return order;
}

std::string NativeLink(const kwaro::web::OrderEditor &order)
{
    return kwaro::OrderLinkAddress(kwaro::web::PublishedPageAddress,
                                   kwaro::LinkedOrderOfEditor(order, kwaro::web::PriceListName));
}

bool Write(const std::string &path, const std::string &bytes)
{
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    return static_cast<bool>(file.flush());
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    bool written = Write(folder + "/expectations.json", ExpectationsJson());
    for (const kwaro::DocumentEncoding &encoding :
         {kwaro::DocumentEncoding::Utf8(), kwaro::DocumentEncoding::Windows1250()})
        written = written && Write(folder + "/worked-example." + encoding.name() + ".txt",
                                   kwaro::testsupport::TypicalOrderDocument(encoding).toStdString());
    written = written && Write(folder + "/worked-example.link", NativeLink(kwaro::web::ComposeWorkedExample()));
    const kwaro::web::OrderEditor typedOver = TypedOverOrder();
    written = written && Write(folder + "/typed-over.link", NativeLink(typedOver));
    for (const kwaro::DocumentEncoding &encoding :
         {kwaro::DocumentEncoding::Utf8(), kwaro::DocumentEncoding::Windows1250()})
        written =
            written && Write(folder + "/typed-over." + encoding.name() + ".txt", typedOver.documentBytes(encoding));
    written = written && kwaro::brand::MarkImage(32).save(QString::fromStdString(folder + "/mark-32.png"), "PNG");
    if (!written) {
        std::fprintf(stderr, "could not write into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
