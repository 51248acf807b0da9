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

#include "catalogue/OptionRuleScripts.h"
#include "catalogue/SetupPrices.h"
#include "support/TypicalOrderDocument.h"
#include "ui/brand/MakerMark.h"
#include "web/DeliveryDateKeystrokes.h"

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
    written = written && kwaro::brand::MarkImage(32).save(QString::fromStdString(folder + "/mark-32.png"), "PNG");
    if (!written) {
        std::fprintf(stderr, "could not write into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
