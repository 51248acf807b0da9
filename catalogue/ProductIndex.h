#pragma once
// A name for every catalogue index, so that code and tests which single out a
// product say which one they mean: ProductIndex::Pkz18 rather than 8. The
// catalogue holds each name to its product's selector text at compile time.

namespace kwaro::ProductIndex {

inline constexpr int Pkz2 = 0;
inline constexpr int Pkz3 = 1;
inline constexpr int Pkz6 = 2;
inline constexpr int Pkz12 = 3;
inline constexpr int Pkz12W = 4;
inline constexpr int Pkz12D = 5;
inline constexpr int Pkz12WD = 6;
inline constexpr int Pkz13 = 7;
inline constexpr int Pkz18 = 8;
inline constexpr int Pkz24 = 9;
inline constexpr int Eln3 = 10;
inline constexpr int Dmv6a = 11;
inline constexpr int Dmv6b = 12;
inline constexpr int Dmv6c = 13;
inline constexpr int Dmv24 = 14;
inline constexpr int CzujnikPtc = 15;
inline constexpr int WiazkaPtcStandard = 16;
inline constexpr int WiazkaPtc9 = 17;
inline constexpr int Pt100_2p = 18;
inline constexpr int Pt100_3p = 19;
inline constexpr int Pt100_4p = 20;
inline constexpr int WiazkaPtcPt100 = 21;
inline constexpr int Pt100_6kV_2p = 22;
inline constexpr int Pt100_6kV_3p = 23;
inline constexpr int Pt100_30kV_2p = 24;
inline constexpr int Pt100_30kV_3p = 25;
inline constexpr int KtsbZl = 26;
inline constexpr int TesterPkz12 = 27;
inline constexpr int Kpr12A = 28;
inline constexpr int Kpr12B = 29;
inline constexpr int Kpr12C = 30;
inline constexpr int Eln12ZPokrywa = 31;
inline constexpr int Eln12DoPokrywy = 32;

}  // namespace kwaro::ProductIndex
