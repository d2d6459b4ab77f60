#pragma once
// Addresses of the game's web site; the host is ours and lives only here.
#include <string>

namespace qingwu::site {

inline const std::string kHost = "https://www.qingwuzhi.com";

inline std::string homePage() { return kHost + "/game"; }
inline std::string resultsPage() { return kHost + "/bbs/dispbbs.asp?boardID=16&ID=3627"; }
inline std::string versionPage() { return kHost + "/game/ad.htm"; }
inline std::string stockPage() { return kHost + "/game/stock.htm"; }

}  // namespace qingwu::site
