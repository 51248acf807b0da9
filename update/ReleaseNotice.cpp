/*
 * Reads a notice from the outside in: JSON syntax, an object, two texts, the form of each, then
 * whether they agree. The first step that fails ends the reading through Refuse, so a
 * ReleaseNotice holds only values that passed them all. Other members of the object are not looked
 * at.
 */
#include "update/ReleaseNotice.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace kwaro::update {
namespace {

// Serves each refusal as both message and empty result; a successful reading leaves why untouched.
std::optional<ReleaseNotice> Refuse(QString *why, const QString &reason)
{
    if (why)
        *why = reason;
    return std::nullopt;
}

}  // namespace

std::optional<ReleaseNotice> ReadReleaseNotice(const QByteArray &bytes, QString *why)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return Refuse(why, QStringLiteral("not JSON: %1 at byte %2").arg(error.errorString()).arg(error.offset));
    // A top-level array such as [] parses without error but has no members to look up by name.
    if (!document.isObject())
        return Refuse(why, QStringLiteral("not a JSON object"));
    const QJsonObject notice = document.object();

    const QJsonValue versionValue = notice.value(QLatin1String("version"));
    const QJsonValue priceListValue = notice.value(QLatin1String("price_list"));
    // A missing member comes back as an undefined value, so it is refused here just like a number
    // written without quotes.
    if (!versionValue.isString() || !priceListValue.isString())
        return Refuse(why, QStringLiteral("no \"version\" and \"price_list\" as texts"));
    const std::optional<ReleaseVersion> version = ReleaseVersion::Read(versionValue.toString().toStdString());
    if (!version)
        return Refuse(why, QStringLiteral("\"version\" is no version"));
    const std::optional<PriceListDate> priceList = PriceListDate::Read(priceListValue.toString().toStdString());
    if (!priceList)
        return Refuse(why, QStringLiteral("\"price_list\" is no month and year (MM.YYYY)"));
    // Needs both values parsed, so it comes last: each can be well formed alone and still not
    // match the other.
    if (!priceList->Names(*version))
        return Refuse(why,
                      QStringLiteral("version %1 is not a release of the price list %2")
                          .arg(QString::fromStdString(version->Text()), QString::fromStdString(priceList->Text())));
    return ReleaseNotice{*version, *priceList};
}

}  // namespace kwaro::update
