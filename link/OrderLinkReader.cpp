#include "link/OrderLink.h"

#include "catalogue/WindowTexts.h"
#include "link/LinkMessages.h"
#include "link/LinkProductKeys.h"
#include "link/LinkText.h"

namespace kwaro {
namespace {

constexpr std::size_t OptionDigits = 4;
constexpr std::size_t DatePlaceCount = 8;
constexpr std::size_t MaxPriceListBytes = 64;

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        text.remove_prefix(at + 1);
    }
}

std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view Blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<int> WholeNumber(std::string_view text, int maximum)
{
    if (text.empty() || text.size() > 3 || (text.size() > 1 && text.front() == '0'))
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value <= maximum ? std::optional<int>(value) : std::nullopt;
}

// Each reading step gives the reason of its refusal, empty where it read:
// the web edition is built without C++ exceptions.
using Reason = std::string;

GroupState GroupOfProduct(int product, OptionGroupId id)
{
    const Product *entry = FindProduct(product);
    const OptionGroup *group = entry ? entry->group(id) : nullptr;
    return group ? SetupState(*group) : GroupState{};
}

struct ReadLine {
    LinkedLine line;
    std::vector<OptionClick> clicks;
};

Reason ReadOptions(std::string_view digits, int number, ReadLine &read)
{
    LinkedLine &line = read.line;
    line.groups = {GroupOfProduct(line.product, OptionGroupId::First),
                   GroupOfProduct(line.product, OptionGroupId::Second)};
    if (digits.empty())
        return {};  // as set up
    if (digits.size() != OptionDigits)
        return LinkMessage::LineDamaged(number);
    for (std::size_t g = 0; g < 2; ++g) {
        const int ticks = HexDigit(digits[2 * g]);
        const int disabled = HexDigit(digits[2 * g + 1]);
        if (ticks < 0 || disabled < 0)
            return LinkMessage::LineDamaged(number);
        GroupState &state = line.groups[g];
        if ((ticks | disabled) >> state.count)
            return LinkMessage::NoSuchOption(number);
        for (int p = 0; p < state.count; ++p) {
            state.ticked[static_cast<std::size_t>(p)] = (ticks >> p) & 1;
            state.enabled[static_cast<std::size_t>(p)] = !((disabled >> p) & 1);
        }
        const OptionGroupId id = g == 0 ? OptionGroupId::First : OptionGroupId::Second;
        const std::optional<std::vector<int>> clicks = ClicksReaching(line.product, id, state);
        if (!clicks)
            return LinkMessage::UnreachableOptions(number);
        for (const int position : *clicks)
            read.clicks.push_back({id, position});
    }
    return {};
}

Reason ReadOneLine(std::string_view text, int number, std::string_view todaysPriceList, ReadLine &read)
{
    const std::vector<std::string_view> parts = Split(text, '.');
    if (parts.size() > 2 + 1 + MaxThresholdFields)
        return LinkMessage::LineDamaged(number);
    LinkedLine &line = read.line;
    if (!parts[0].empty()) {
        const std::optional<int> product = ProductOfLinkKey(parts[0]);
        if (!product) {
            const LinkTextReading key = UnescapedLinkText(parts[0]);
            if (key.fault)
                return LinkMessage::LineDamaged(number);
            return LinkMessage::MissingProduct(number, key.text, todaysPriceList);
        }
        line.product = *product;
    }
    if (Reason refused = ReadOptions(parts.size() > 1 ? parts[1] : std::string_view(), number, read); !refused.empty())
        return refused;
    if (parts.size() > 2 && !parts[2].empty()) {
        const std::optional<int> quantity = WholeNumber(parts[2], 999);
        if (!quantity || *quantity < Quantity::Minimum || *quantity > Quantity::Maximum)
            return LinkMessage::BadQuantity(number);
        line.quantity = *quantity;
    }
    const Product *product = FindProduct(line.product);
    const int shown = product ? product->thresholdCount : 0;
    for (std::size_t k = 0; k + 3 < parts.size(); ++k) {
        const LinkTextReading threshold = UnescapedLinkText(parts[3 + k]);
        if (threshold.fault)
            return LinkMessage::BadLineText(number);
        if (threshold.text.empty())
            continue;
        if (static_cast<int>(k) >= shown)
            return LinkMessage::NoSuchThreshold(number);
        line.thresholdTexts[k] = threshold.text;
    }
    return {};
}

// The date field's ten places from the link's eight.
Reason ReadDate(std::string_view places, std::string &date)
{
    date = "  .  .    ";
    if (places.empty())
        return {};
    if (places.size() != DatePlaceCount)
        return Reason(LinkMessage::BadDate);
    std::size_t at = 0;
    for (const char c : places) {
        if (at == 2 || at == 5)
            ++at;
        if (c >= '0' && c <= '9')
            date[at] = c;
        else if (c != '_')
            return Reason(LinkMessage::BadDate);
        ++at;
    }
    return {};
}

std::vector<LinkAction> StepsOf(const LinkedOrder &order, const std::vector<std::vector<OptionClick>> &clicks)
{
    using Kind = LinkAction::Kind;
    std::vector<LinkAction> steps;
    for (std::size_t i = 0; i < order.lines.size(); ++i) {
        const LinkedLine &line = order.lines[i];
        const int number = static_cast<int>(i) + 1;
        if (number > 1)
            steps.push_back({Kind::AddLine, number});
        if (line.product != NoProduct) {
            LinkAction choose{Kind::ChooseProduct, number};
            choose.product = line.product;
            steps.push_back(choose);
        }
        for (const OptionClick &click : clicks[i]) {
            LinkAction step{Kind::ClickOption, number};
            step.click = click;
            steps.push_back(step);
        }
        for (int k = 0; k < MaxThresholdFields; ++k)
            if (!line.thresholdTexts[static_cast<std::size_t>(k)].empty()) {
                LinkAction step{Kind::TypeThreshold, number};
                step.field = k + 1;
                step.text = line.thresholdTexts[static_cast<std::size_t>(k)];
                steps.push_back(step);
            }
        if (line.quantity != 1) {
            LinkAction step{Kind::TypeQuantity, number};
            step.quantity = line.quantity;
            steps.push_back(step);
        }
    }
    LinkAction date{Kind::TypeDeliveryDate, 0};
    date.text = order.deliveryDateText;
    steps.push_back(date);
    // Last: any price written after it would put the lines' sum back.
    if (order.typedTotal) {
        LinkAction total{Kind::TypeTotal, 0};
        total.text = *order.typedTotal;
        steps.push_back(total);
    }
    return steps;
}

Reason Read(std::string_view link, std::string_view todaysPriceList, OrderLinkReading &reading)
{
    if (link.size() > MaxOrderLinkBytes)
        return Reason(LinkMessage::TooLong);
    link = Trimmed(link);
    const std::size_t hash = link.find('#');
    const std::string_view fragment = hash == std::string_view::npos ? link : link.substr(hash + 1);
    const std::vector<std::string_view> fields = Split(fragment, '~');
    const std::string_view mark = fields[0];
    if (mark.size() < 2 || mark.size() > 8 || mark[0] != 'k' || !WholeNumber(mark.substr(1), 999))
        return Reason(LinkMessage::NotALink);
    if (mark != OrderLinkVersionMark)
        return LinkMessage::LaterVersion(mark);
    if (fields.size() < 4)
        return Reason(LinkMessage::Damaged);
    if (fields.size() < 5)
        return Reason(LinkMessage::NoLines);

    LinkedOrder order;
    const LinkTextReading priceList = UnescapedLinkText(fields[1], PriceListRawBytes);
    if (priceList.fault || priceList.text.empty() || priceList.text.size() > MaxPriceListBytes)
        return Reason(LinkMessage::BadPriceList);
    order.priceList = priceList.text;
    if (Reason refused = ReadDate(fields[2], order.deliveryDateText); !refused.empty())
        return refused;
    if (!fields[3].empty()) {
        if (fields[3][0] != '_')
            return Reason(LinkMessage::BadTotal);
        const LinkTextReading total = UnescapedLinkText(fields[3].substr(1));
        if (total.fault)
            return Reason(LinkMessage::BadTotal);
        order.typedTotal = total.text;
    }
    std::vector<std::vector<OptionClick>> clicks;
    for (std::size_t i = 4; i < fields.size(); ++i) {
        ReadLine line;
        if (Reason refused = ReadOneLine(fields[i], static_cast<int>(i - 3), todaysPriceList, line); !refused.empty())
            return refused;
        order.lines.push_back(std::move(line.line));
        clicks.push_back(std::move(line.clicks));
    }
    if (order.priceList != todaysPriceList)
        reading.notice = LinkMessage::OtherPriceList(order.priceList, todaysPriceList);
    reading.actions = StepsOf(order, clicks);
    reading.order = std::move(order);
    return {};
}

}  // namespace

OrderLinkReading ReadOrderLink(std::string_view link, std::string_view todaysPriceList)
{
    OrderLinkReading reading;
    if (const Reason refused = Read(link, todaysPriceList, reading); !refused.empty()) {
        reading = {};
        reading.refusal = LinkMessage::Refusal(refused);
    }
    return reading;
}

}  // namespace kwaro
