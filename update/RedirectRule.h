#pragma once
// Which redirects the fetch of the maker's notice follows. Pure QtCore, so
// the rule is tested on its own (tests/update/RedirectRuleTest.cpp); the
// fetcher plugin asks it at every hop.
//
// A redirect from the address being fetched, FROM, to TO is followed when
//   - TO is http or https, and not http after https: once a hop is
//     encrypted, every later one is (http -> https -> http stops at the
//     second redirect);
//   - TO is on FROM's own host, or both hosts are names within the maker's
//     domain SITE_DOMAIN: the domain itself or a name ending in "." and it
//     ("www.kwaro.pl" <-> "kwaro.pl" <-> "pobieranie.kwaro.pl"; not
//     "evil-kwaro.pl", not "kwaro.pl.example.com"). Without a site domain,
//     the same host only.
// How many hops are followed is the fetcher's (NoticeFetcher.h).

#include <QString>
#include <QUrl>

namespace kwaro::update {

// Whether HOST is SITE_DOMAIN or a name within it, as DNS compares names
// (case aside, a final dot aside).
bool WithinSiteDomain(const QString &host, const QString &siteDomain);

// Whether the redirect FROM -> TO is followed; WHY says why not.
bool RedirectFollowed(const QUrl &from, const QUrl &to, const QString &siteDomain, QString *why);

}  // namespace kwaro::update
