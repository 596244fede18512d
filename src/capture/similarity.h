// How much a captured picture looks like a saved one, as raw bytes: 100
// short fragments cut evenly out of the shorter input are looked for
// anywhere in the other, and the number found is the percentage.
#pragma once

#include <string_view>

namespace lingxi {

// -1 when an input is shorter than 100 bytes, else 0 to 100. The shorter
// input is sampled (`captured` when the lengths are equal); fragment i is
// the floor(n x 0.009) bytes ending at offset floor(n x i / 100), cut at the
// end of the sample, and an empty fragment never counts.
//
// Cost, for a sample of n and a haystack of m bytes, linear in n + m
// whatever they hold:
// - each fragment is compared where it was in the sample (n bytes at most);
// - the rest are looked for by sampling the haystack about every
//   sqrt(m / fragments) bytes at its features (bytes unlike the one a
//   period on, so that plain and tiled areas hold none): one vectorised pass
//   over the haystack, whose samples are kept (16 bytes each, m bytes at
//   most) and looked through with a hash look-up each, once for a few
//   fragments, whose shift, when one is found, is tried for every fragment,
//   and once for those still missing; fragments with features only near
//   their start, or none, are matched against the haystack's featureless
//   runs;
//   The features are taken a period of 48 bytes apart, or 24 for fragments
//   of 89 to 112 bytes (samples of 9.9 to 12.6 KB), too short to sample
//   with 48;
// - candidates are probed and compared within a budget of 4 (n + m) bytes;
//   past it, and for fragments under 89 bytes (samples under 9.9 KB), a
//   rolling hash over the haystack in one pass: a multiplication and a
//   look-up in a table of 2^16 counts a byte, twice when the last fragment
//   is a byte shorter than the rest. Fragments with the same bytes are
//   looked for once, and a fragment found leaves the table, so only a
//   window that may be a fragment still missing costs more (a comparison
//   of its bytes, which a window colliding by hash alone rarely needs).
// About 1 to 4 memcpys of a full-HD screen on identical, different,
// near-plain and tiled screens and random bytes; the rolling hash about 10
// to 20, whatever the inputs hold.
int SimilarityPercent(std::string_view captured, std::string_view saved);

}  // namespace lingxi
