#include "rules/attack_tables.h"

namespace Chess_Usercontrol::bits {

namespace {

constexpr int Steps[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
constexpr bool OnBoard(int x, int y) { return x >= 1 && x <= 8 && y >= 1 && y <= 8; }

// The squares from s along direction d of Steps, to the edge.
constexpr Bitboard OpenRay(int s, int d) {
  Bitboard a = 0;
  for (int x = XOf(s) + Steps[d][0], y = YOf(s) + Steps[d][1]; OnBoard(x, y); x += Steps[d][0], y += Steps[d][1])
    a |= Bit(SquareOf(x, y));
  return a;
}
constexpr auto OpenRays = [] {
  std::array<std::array<Bitboard, 64>, 8> t{};
  for (int d = 0; d < 8; ++d)
    for (int s = 0; s < 64; ++s) t[d][s] = OpenRay(s, d);
  return t;
}();

// Of some squares on one ray in direction d, the nearest to where the ray
// starts, or the farthest: direction d walks up or down the squares' order.
constexpr bool Ascending(int d) { return 8 * Steps[d][1] + Steps[d][0] > 0; }
constexpr int Nearest(Bitboard onRay, int d) { return Ascending(d) ? Lowest(onRay) : 63 - std::countl_zero(onRay); }
constexpr int Farthest(Bitboard onRay, int d) { return Ascending(d) ? 63 - std::countl_zero(onRay) : Lowest(onRay); }

// The squares a slider on s reaches along directions [first, first + 4) of
// Steps (0: lines, 4: diagonals), each ray ending on its first occupied
// square: the ray beyond that square is the ray from it. (Built for every
// arrangement of pieces on every square's lines, a hundred thousand of them,
// as the program starts.)
constexpr Bitboard Reach(int s, Bitboard occupied, int first) {
  Bitboard a = 0;
  for (int d = first; d < first + 4; ++d) {
    Bitboard ray = OpenRays[d][s];
    if (const Bitboard stops = ray & occupied) ray ^= OpenRays[d][Nearest(stops, d)];
    a |= ray;
  }
  return a;
}

// The squares whose occupants can stop a slider on s along those
// directions: each ray without its last square, which stops nothing beyond.
constexpr Bitboard StopMask(int s, int first) {
  Bitboard a = 0;
  for (int d = first; d < first + 4; ++d)
    if (const Bitboard ray = OpenRays[d][s]) a |= ray & ~Bit(Farthest(ray, d));
  return a;
}

template <std::size_t N>
constexpr std::array<Bitboard, 64> Jumps(const int (&steps)[N][2]) {
  std::array<Bitboard, 64> t{};
  for (int s = 0; s < 64; ++s)
    for (const auto& d : steps)
      if (OnBoard(XOf(s) + d[0], YOf(s) + d[1])) t[s] |= Bit(SquareOf(XOf(s) + d[0], YOf(s) + d[1]));
  return t;
}

constexpr int KnightSteps[8][2] = {{-1, 2}, {1, 2}, {-2, 1}, {2, 1}, {-2, -1}, {2, -1}, {-1, -2}, {1, -2}};

constexpr std::array<std::array<Bitboard, 64>, 3> MakePawnTakes() {
  constexpr int Black[2][2] = {{-1, -1}, {1, -1}}, White[2][2] = {{-1, 1}, {1, 1}};
  return {std::array<Bitboard, 64>{}, Jumps(Black), Jumps(White)};
}

// Between (whole = false) or line (whole = true) tables.
constexpr std::array<std::array<Bitboard, 64>, 64> MakeLines(bool whole) {
  std::array<std::array<Bitboard, 64>, 64> t{};
  for (int a = 0; a < 64; ++a)
    for (const auto& d : Steps) {
      Bitboard passed = 0;
      for (int x = XOf(a) + d[0], y = YOf(a) + d[1]; OnBoard(x, y); x += d[0], y += d[1]) {
        const int b = SquareOf(x, y);
        if (whole) {
          Bitboard line = Bit(a);
          for (int u = XOf(a) + d[0], v = YOf(a) + d[1]; OnBoard(u, v); u += d[0], v += d[1])
            line |= Bit(SquareOf(u, v));
          for (int u = XOf(a) - d[0], v = YOf(a) - d[1]; OnBoard(u, v); u -= d[0], v -= d[1])
            line |= Bit(SquareOf(u, v));
          t[a][b] = line;
        } else {
          t[a][b] = passed;
        }
        passed |= Bit(b);
      }
    }
  return t;
}

// The numbers of the lookups, two ranks of squares a line from a1.
// clang-format off
constexpr Bitboard RookMagics[64] = {
    0x1080004008801020ull, 0x0840092002c03000ull, 0x1900200010400900ull, 0x0880100008000480ull, 0x4200100420080200ull, 0x8100020100080400ull, 0x0200040110886200ull, 0x0200008040220411ull, 0x0404800084400220ull, 0x0000401000402000ull, 0x0086001081220440ull, 0x0408800800100280ull, 0x000a001201040820ull, 0x8848800200840080ull, 0x4001000100040200ull, 0x0442000102105084ull,
    0x9080010020804100ull, 0x0040404000201009ull, 0x0000808010002009ull, 0x2200090021d00100ull, 0x0008008008040080ull, 0x0004004002010040ull, 0x0011040008015042ull, 0x00000a0001768104ull, 0x0000800080204009ull, 0x2010004140002001ull, 0x9800200280100080ull, 0x1000100080080080ull, 0x0442000a00049020ull, 0x2100040080020080ull, 0x0800120400900148ull, 0x0010040a00128541ull,
    0x2800804000800030ull, 0x1010002000400041ull, 0x4000200011004100ull, 0x0610008410800800ull, 0x0400802402800800ull, 0xc100020080800400ull, 0x0002000802000401ull, 0x0182085882000401ull, 0x0220204000808000ull, 0x2860100040024022ull, 0x0001002004110040ull, 0x99101042000a0020ull, 0x0004080004008080ull, 0x0010040002008080ull, 0x2012004881020004ull, 0x8300842444820011ull,
    0x0088403882010200ull, 0x0820400080210100ull, 0x0110910040a00300ull, 0x0801100280080480ull, 0x0242009008200600ull, 0x1002000489500200ull, 0x0040800200010080ull, 0x0091800041000080ull, 0x0000209300488001ull, 0x04c1002414824001ull, 0x020020000b001041ull, 0x7000100004200901ull, 0x8002002004100802ull, 0x30010002084c0007ull, 0x0888221800813004ull, 0x4000002840840112ull,
};
constexpr Bitboard BishopMagics[64] = {
    0xa010041108003100ull, 0x006082020a002900ull, 0x6810010619200000ull, 0x08281a0520000408ull, 0x0001104001000400ull, 0x0018901008048400ull, 0x00040a0210245280ull, 0x000200210808a402ull, 0x9140048410821200ull, 0x0800091010820041ull, 0x20504804832202c0ull, 0x0100091401081000ull, 0x8021011140000012ull, 0x0810020804450400ull, 0x208b0542109008a2ull, 0x0080084a08040204ull,
    0x0040e2a80811244cull, 0x2505022008008108ull, 0x0430220100420040ull, 0x010a040420220040ull, 0x1105000290400000ull, 0x0093001200822120ull, 0x4000a62048043004ull, 0x280120048a015004ull, 0x006090002a020814ull, 0x44042000240800d0ull, 0x01102800040a4400ull, 0x1004080080220040ull, 0x0001001011004024ull, 0x0010044000805040ull, 0x0914041200820100ull, 0x0004821012821480ull,
    0x0024040500c05021ull, 0x0088611002080200ull, 0x0116080a00040020ull, 0x4000020080080080ull, 0x2450450140840040ull, 0x0000880201484100ull, 0x0222020404020092ull, 0x8081110600002e00ull, 0x2842101105000801ull, 0x1100809008001025ull, 0x00020202221c0400ull, 0x0422014022009020ull, 0x0210046102100c00ull, 0xc004008082029102ull, 0x00aa461801101200ull, 0x0404080080201108ull,
    0x020542108c205002ull, 0x0410544804100100ull, 0x0040910841100000ull, 0x0400200042021100ull, 0x00004204850400c0ull, 0x0200100410a42102ull, 0x1040020801210102ull, 0x0805040410420000ull, 0x2884804130100200ull, 0x800c262201242000ull, 0x1058000194108800ull, 0x0014221054420204ull, 0x0104000012a02200ull, 0x0200881003300100ull, 0x0140400202840100ull, 0x0402020801010201ull,
};
// clang-format on

// One entry per arrangement of pieces on each square's mask: 2^bits a square.
Bitboard rookAttacks[102400], bishopAttacks[5248];

template <std::size_t N>
std::array<SliderLookup, 64> MakeLookup(const Bitboard (&magics)[64], int first, Bitboard (&attacks)[N]) {
  std::array<SliderLookup, 64> t{};
  std::size_t offset = 0;
  for (int s = 0; s < 64; ++s) {
    SliderLookup& l = t[s];
    l.mask = StopMask(s, first);
    l.magic = magics[s];
    l.shift = 64 - Count(l.mask);
    l.attacks = attacks + offset;
    offset += std::size_t{1} << Count(l.mask);
    Bitboard occupied = 0;
    do {
      attacks[offset - (std::size_t{1} << Count(l.mask)) + ((occupied * l.magic) >> l.shift)] =
          Reach(s, occupied, first);
      occupied = (occupied - l.mask) & l.mask;
    } while (occupied != 0);
  }
  return t;
}

}  // namespace

const std::array<SliderLookup, 64> RookLookup = MakeLookup(RookMagics, 0, rookAttacks);
const std::array<SliderLookup, 64> BishopLookup = MakeLookup(BishopMagics, 4, bishopAttacks);
constexpr std::array<Bitboard, 64> KnightTable = Jumps(KnightSteps);
constexpr std::array<Bitboard, 64> KingTable = Jumps(Steps);
constexpr std::array<std::array<Bitboard, 64>, 3> PawnTakesTable = MakePawnTakes();
constexpr std::array<std::array<Bitboard, 64>, 64> BetweenTable = MakeLines(false);
constexpr std::array<std::array<Bitboard, 64>, 64> LineTable = MakeLines(true);

}  // namespace Chess_Usercontrol::bits
