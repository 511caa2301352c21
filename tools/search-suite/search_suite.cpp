/*
 * Holds a compile-time table of chess positions, each paired with the move, score and depth
 * expected from a Hard search. Callers read it through a span, so a row added to the table reaches
 * them with no count to update.
 */
#include "tools/search-suite/search_suite.h"

namespace search_suite {

namespace {

// Scores are from the side to move: promotion-threats and its colour-swapped mirror both expect
// -705, with G1H1 becoming G8H8. Quicker wins score higher, as taking the king at once gives 10007
// and mating in one gives 10005. Checkmate and stalemate both read "none", so that field can't
// tell them apart. Every FEN has "-" for castling and en passant, so neither is available even
// where king and rooks stand at home.
constexpr Position Suite[] = {
    {"start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1", "B1C3 -50 6"},
    {"king-pawn-reply", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b - - 0 1", "D7D5 -90 6"},
    {"italian", "r1bqkbnr/pppp1ppp/2n5/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R b - - 0 1", "D7D6 -128 6"},
    {"sicilian", "rnbqkbnr/pp1ppppp/8/2p5/4P3/5N2/PPPP1PPP/RNBQKB1R b - - 0 1", "B8C6 -165 6"},
    {"queens-gambit", "rnbqkbnr/ppp1pppp/8/3p4/2PP4/8/PP2PPPP/RNBQKBNR b - - 0 1", "D5C4 -55 6"},
    {"closed-middlegame", "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w - - 0 1", "C4D5 -375 6"},
    {"symmetric-middlegame", "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 1", "E2E1 -100 6"},
    {"crowded-tactics", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w - - 0 1", "E2A6 -100 6"},
    {"promotion-capture", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w - - 0 1", "D7C8=Q 330 6"},
    {"promotion-threats", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w - - 0 1", "G1H1 -705 6"},
    {"promotion-threats-mirrored", "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b - - 0 1", "G8H8 -705 6"},
    {"queen-raid", "r1b1kb1r/pppp1ppp/5q2/4n3/3KP3/2N3PN/PPP4P/R1BQ1B1R b - - 0 1", "F8C5 10001 6"},
    {"scholars-mate", "r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w - - 0 1", "H5F7 10005 6"},
    {"back-rank-mate", "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1", "A1A8 10005 6"},
    {"smothered-mate", "6rk/6pp/8/6N1/8/8/6PP/6K1 w - - 0 1", "G5F7 10005 6"},
    {"mated", "7k/6Q1/6K1/8/8/8/8/8 b - - 0 1", "none"},
    {"stalemated", "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "none"},
    {"rook-endgame", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", "B4F4 -20 6"},
    {"rook-pawns", "8/5pk1/6p1/8/8/6P1/5PK1/3R4 w - - 0 1", "D1D6 520 6"},
    {"king-and-pawn", "8/8/8/4k3/8/8/4P3/4K3 w - - 0 1", "E1D2 60 6"},
    {"pawn-race", "8/P7/8/8/8/7k/7p/K7 w - - 0 1", "A7A8=Q 750 6"},
    {"underpromotion-race", "8/8/8/8/8/1k6/p7/2K5 b - - 0 1", "A2A1=Q 935 6"},
    // Both kings attacked: the pawn takes the king.
    {"queen-against-pawn", "8/8/8/8/8/2k5/1p6/K1Q5 b - - 0 1", "B2A1=Q 10007 6"},
    {"two-knights", "4k3/8/8/8/8/8/8/1N2K1N1 w - - 0 1", "B1C3 620 6"},
};

}  // namespace

// The span views the static array without copying it, so it stays valid for the whole run.
std::span<const Position> Positions() { return Suite; }

}  // namespace search_suite
