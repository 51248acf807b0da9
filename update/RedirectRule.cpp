#include "update/RedirectRule.h"

namespace kwaro::update {
namespace {

QString NormalHost(const QUrl &url)
{
    QString host = url.host(QUrl::FullyEncoded).toLower();
    if (host.endsWith(u'.'))
        host.chop(1);
    return host;
}

}  // namespace

bool WithinSiteDomain(const QString &host, const QString &siteDomain)
{
    QString name = host.toLower();
    QString domain = siteDomain.toLower();
    if (name.endsWith(u'.'))
        name.chop(1);
    if (domain.endsWith(u'.'))
        domain.chop(1);
    if (domain.isEmpty() || name.isEmpty())
        return false;
    return name == domain || name.endsWith(u'.' + domain);
}

bool RedirectFollowed(const QUrl &from, const QUrl &to, const QString &siteDomain, QString *why)
{
    const QString scheme = to.scheme().toLower();
    if (!to.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        *why = QStringLiteral("redirected elsewhere: %1 is no web address").arg(to.toString());
        return false;
    }
    if (from.scheme().toLower() == QLatin1String("https") && scheme == QLatin1String("http")) {
        *why = QStringLiteral("redirected elsewhere: from https back to http, %1").arg(to.toString());
        return false;
    }
    const QString fromHost = NormalHost(from);
    const QString toHost = NormalHost(to);
    if (toHost.isEmpty() ||
        (toHost != fromHost && !(WithinSiteDomain(fromHost, siteDomain) && WithinSiteDomain(toHost, siteDomain)))) {
        *why = QStringLiteral("redirected elsewhere: %1 is another site").arg(to.toString());
        return false;
    }
    return true;
}

}  // namespace kwaro::update
