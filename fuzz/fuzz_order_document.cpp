// The order document from arbitrary snapshots, rendered and encoded as the
// generation writes it, in UTF-8 and in Windows-1250: any catalogue index,
// ticks and quantity, and any bytes, malformed UTF-8 included, in the
// product, threshold, line value, date and total texts.
//
// Input: fields separated by the byte FF (never part of UTF-8): the date
// text, the total text, then six fields per order line (at most 64 lines):
//   1. the line's numbers: catalogue index (as in fuzz_line_price), ticks
//      (low four bits first group, high four second), then up to four bytes
//      of the quantity, little-endian and sign-extended (1 when absent);
//   2. the selector text;  3.-5. the threshold texts;  6. the line value text.
// A missing field is empty.

#include "FuzzCheck.h"
#include "tests/support/Windows1250.h"

#include "catalogue/Catalogue.h"
#include "order/DocumentEncoding.h"
#include "order/EncodedOrderDocument.h"
#include "order/OrderDocument.h"
#include "order/OrderSnapshot.h"
#include "order/Utf8Text.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using kwaro::fuzz::PrintEscaped;

namespace {

constexpr char FieldSeparator = '\xFF';
constexpr std::size_t FieldsPerLine = 6;
constexpr std::size_t MostLines = 64;
constexpr int QuantityColumn = 80;
constexpr std::size_t LongestAlignedName = 63;  // bytes of UTF-8
constexpr int TabStop = 8;

std::vector<std::string_view> Fields(std::string_view input)
{
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t end = input.find(FieldSeparator, start);
        fields.push_back(input.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return fields;
        start = end + 1;
    }
}

int ProductFrom(std::uint8_t byte) { return byte < 0xC0 ? byte % 36 - 1 : static_cast<std::int8_t>(byte); }

int QuantityFrom(std::string_view bytes)
{
    if (bytes.empty())
        return 1;
    std::uint32_t value = 0;
    const std::size_t count = std::min<std::size_t>(bytes.size(), 4);
    for (std::size_t i = 0; i < count; ++i)
        value |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i])) << (8 * i);
    const unsigned shift = 32 - 8 * static_cast<unsigned>(count);
    return static_cast<std::int32_t>(value << shift) >> shift;
}

kwaro::OrderSnapshot SnapshotFrom(std::string_view input)
{
    const std::vector<std::string_view> fields = Fields(input);
    const auto field = [&](std::size_t i) { return i < fields.size() ? std::string(fields[i]) : std::string(); };
    kwaro::OrderSnapshot order;
    order.deliveryDateText = field(0);
    order.totalText = field(1);
    for (std::size_t first = 2; first < fields.size() && order.lines.size() < MostLines; first += FieldsPerLine) {
        const std::string numbers = field(first);
        kwaro::OrderLineSnapshot line;
        line.product = numbers.empty() ? kwaro::NoProduct : ProductFrom(static_cast<std::uint8_t>(numbers[0]));
        const unsigned ticks = numbers.size() > 1 ? static_cast<std::uint8_t>(numbers[1]) : 0u;
        for (int p = 0; p < kwaro::MaxOptionItems; ++p) {
            line.ticks.first[static_cast<std::size_t>(p)] = (ticks >> p) & 1u;
            line.ticks.second[static_cast<std::size_t>(p)] = (ticks >> (p + 4)) & 1u;
        }
        line.quantity = QuantityFrom(numbers.size() > 2 ? std::string_view(numbers).substr(2) : std::string_view());
        line.productText = field(first + 1);
        line.thresholdTexts = {field(first + 2), field(first + 3), field(first + 4)};
        line.lineValueText = field(first + 5);
        order.lines.push_back(line);
    }
    return order;
}

// Code points of a well-formed UTF-8 text; empty for a malformed one
// (overlong forms, surrogates and values past U+10FFFF included).
std::optional<std::u32string> DecodeUtf8(std::string_view text)
{
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length;
        char32_t value;
        char32_t smallest;
        if (lead < 0x80) {
            length = 1, value = lead, smallest = 0;
        } else if ((lead & 0xE0u) == 0xC0u) {
            length = 2, value = lead & 0x1Fu, smallest = 0x80;
        } else if ((lead & 0xF0u) == 0xE0u) {
            length = 3, value = lead & 0x0Fu, smallest = 0x800;
        } else if ((lead & 0xF8u) == 0xF0u) {
            length = 4, value = lead & 0x07u, smallest = 0x10000;
        } else {
            return std::nullopt;
        }
        if (i + length > text.size())
            return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0u) != 0x80u)
                return std::nullopt;
            value = (value << 6) | (next & 0x3Fu);
        }
        if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return std::nullopt;
        out.push_back(value);
        i += length;
    }
    return out;
}

// No character may end the line early or pass for the end of the file; an
// editor takes NEL and the Unicode line and paragraph separators for breaks.
bool BreaksTheLine(char32_t c)
{
    return c == U'\r' || c == U'\n' || c == 0x1A || c == 0x85 || c == 0x2028 || c == 0x2029;
}

void AppendUtf8(QByteArray &bytes, char32_t c)
{
    if (c < 0x80) {
        bytes.append(static_cast<char>(c));
    } else if (c < 0x800) {
        bytes.append(static_cast<char>(0xC0 | (c >> 6)));
        bytes.append(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        bytes.append(static_cast<char>(0xE0 | (c >> 12)));
        bytes.append(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        bytes.append(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        bytes.append(static_cast<char>(0xF0 | (c >> 18)));
        bytes.append(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        bytes.append(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        bytes.append(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// What one line must become. In Windows-1250 one byte per character, the
// code page's byte where it has one, "?" where it has none; in UTF-8 every
// character as it is. A line-breaking character is "?" in both.
std::optional<QByteArray> ExpectedLineBytes(std::string_view utf8Line, bool utf8)
{
    const auto characters = DecodeUtf8(utf8Line);
    if (!characters)
        return std::nullopt;
    QByteArray bytes;
    for (const char32_t c : *characters) {
        if (BreaksTheLine(c)) {
            bytes.append('?');
        } else if (utf8) {
            AppendUtf8(bytes, c);
        } else {
            const auto byte = kwaro::testsupport::Windows1250Byte(c);
            bytes.append(byte ? static_cast<char>(*byte) : '?');
        }
    }
    return bytes;
}

// The column after the bytes at tab stops of 8, one column per character:
// in UTF-8 a continuation byte takes none.
int ColumnAfter(const QByteArray &bytes, bool utf8)
{
    int column = 0;
    for (const char c : bytes) {
        if (utf8 && (static_cast<unsigned char>(c) & 0xC0u) == 0x80u)
            continue;
        column = c == '\t' ? (column / TabStop + 1) * TabStop : column + 1;
    }
    return column;
}

std::string_view View(const QByteArray &bytes) { return {bytes.constData(), static_cast<std::size_t>(bytes.size())}; }

// Every line ends in CR LF, the last one included, and nothing else in the
// document is a CR, an LF or the end-of-file byte 1A. Gives the lines' bytes.
std::vector<QByteArray> CheckDocumentBytes(const QByteArray &document, std::size_t lineCount)
{
    const std::string_view bytes = View(document);
    FUZZ_CHECK(bytes.size() >= 2 && bytes.substr(bytes.size() - 2) == "\r\n",
               PrintEscaped("document end", bytes.substr(bytes.size() > 40 ? bytes.size() - 40 : 0)));
    FUZZ_CHECK(bytes.find('\x1A') == std::string_view::npos, PrintEscaped("document", bytes));
    std::size_t lineEnds = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            FUZZ_CHECK(i + 1 < bytes.size() && bytes[i + 1] == '\n',
                       PrintEscaped("around a lone CR", bytes.substr(i > 20 ? i - 20 : 0, 40)));
            ++lineEnds;
        } else if (bytes[i] == '\n') {
            FUZZ_CHECK(i > 0 && bytes[i - 1] == '\r',
                       PrintEscaped("around a lone LF", bytes.substr(i > 20 ? i - 20 : 0, 40)));
        }
    }
    FUZZ_CHECK(lineEnds == lineCount, std::fprintf(stderr, "  %zu line ends for %zu lines\n", lineEnds, lineCount));
    std::vector<QByteArray> lines;
    for (qsizetype start = 0; start < document.size();) {
        const qsizetype end = document.indexOf("\r\n", start);
        lines.push_back(document.mid(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The name's TABs bring the quantity to column 80 in the written characters,
// whatever the name's letters cost in UTF-8; a longer name keeps one TAB.
// The date ends the line, repaired where its bytes were not UTF-8, and the
// repair leaves a well-formed date as it is.
void CheckMainLine(const kwaro::DocumentEncoder &encoder, const std::string &rendered, const QByteArray &bytes,
                   std::size_t number, const kwaro::OrderLineSnapshot &line, const std::string &date)
{
    const kwaro::Product *product = kwaro::FindProduct(line.product);
    const std::string_view name = product ? product->printedName() : std::string_view();
    const std::string lead = std::to_string(number) + "\t" + std::string(name);
    const std::string tail = "\t\t" + kwaro::RepairedUtf8(date);
    FUZZ_CHECK(!DecodeUtf8(date) || kwaro::RepairedUtf8(date) == date, PrintEscaped("date", date));
    FUZZ_CHECK(rendered.starts_with(lead) && rendered.ends_with(tail),
               (PrintEscaped("main line", rendered), PrintEscaped("lead", lead)));

    const QByteArray encodedLead = QByteArray::fromStdString(encoder.encodeLine(lead));
    FUZZ_CHECK(bytes.startsWith(encodedLead), PrintEscaped("main line", View(bytes)));
    qsizetype at = encodedLead.size();
    while (at < bytes.size() && bytes[at] == '\t')
        ++at;
    const int tabs = static_cast<int>(at - encodedLead.size());
    const int column = ColumnAfter(bytes.left(at), encoder.encoding().isUtf8());
    const auto show = [&] {
        PrintEscaped("main line", View(bytes));
        std::fprintf(stderr, "  %d TABs, quantity at column %d\n", tabs, column);
    };
    if (name.size() <= LongestAlignedName)
        FUZZ_CHECK(column == QuantityColumn, show());
    else
        FUZZ_CHECK(tabs == 1, show());
    FUZZ_CHECK(View(bytes).substr(static_cast<std::size_t>(at)).starts_with(std::to_string(line.quantity) + "\t"),
               show());
}

// Everything one encoding must hold for one input.
void CheckDocument(const kwaro::DocumentEncoder &encoder, const kwaro::OrderSnapshot &order,
                   const std::vector<std::string> &lines)
{
    const bool utf8 = encoder.encoding().isUtf8();
    const QByteArray document = QByteArray::fromStdString(encoder.encodeDocument(lines));
    const std::vector<QByteArray> written = CheckDocumentBytes(document, lines.size());
    if (utf8)
        FUZZ_CHECK(DecodeUtf8(View(document)).has_value(), PrintEscaped("not UTF-8", View(document)));
    // The generation's own road: one pass from fragments encoded once.
    const kwaro::ByteBuffer onePass = kwaro::EncodedOrderDocument(order, encoder);
    FUZZ_CHECK(onePass.view() == View(document), PrintEscaped("one pass", onePass.view()));

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string &line = lines[i];
        const QByteArray &bytes = written[i];
        // Malformed typed bytes are repaired before they reach a line.
        const auto expected = ExpectedLineBytes(line, utf8);
        FUZZ_CHECK(expected.has_value(), PrintEscaped("malformed line", line));
        FUZZ_CHECK(bytes == *expected, (PrintEscaped("line", line), PrintEscaped("written", View(bytes)),
                                        PrintEscaped("expected", View(*expected))));
    }

    // Header, then each order line's main line followed by its "+" lines,
    // then two empty lines, the total line and the closing line.
    constexpr std::size_t HeaderLines = 4;
    constexpr std::size_t EndLines = 4;
    FUZZ_CHECK(lines.size() >= HeaderLines + order.lines.size() + EndLines,
               std::fprintf(stderr, "  %zu lines\n", lines.size()));
    std::size_t number = 0;
    for (std::size_t i = HeaderLines; i < lines.size() - EndLines; ++i) {
        if (lines[i].starts_with("+\t"))
            continue;
        FUZZ_CHECK(number < order.lines.size(), PrintEscaped("extra main line", lines[i]));
        CheckMainLine(encoder, lines[i], written[i], number + 1, order.lines[number], order.deliveryDateText);
        ++number;
    }
    FUZZ_CHECK(number == order.lines.size(),
               std::fprintf(stderr, "  %zu main lines for %zu order lines\n", number, order.lines.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const kwaro::OrderSnapshot order = SnapshotFrom(std::string_view(reinterpret_cast<const char *>(data), size));
    const std::vector<std::string> lines = kwaro::RenderOrderDocument(order);

    // One encoder each for the whole run, as the program keeps its tables
    // for the whole run: nothing of an earlier input may change how a later
    // one is written.
    static const kwaro::DocumentEncoder utf8(kwaro::DocumentEncoding::Utf8());
    static const kwaro::DocumentEncoder windows1250(kwaro::DocumentEncoding::Windows1250());
    FUZZ_CHECK(windows1250.isValid(), std::fputs("  no Windows-1250 converter\n", stderr));
    CheckDocument(utf8, order, lines);
    CheckDocument(windows1250, order, lines);
    return 0;
}
