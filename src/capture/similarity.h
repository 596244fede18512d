// How much a captured picture looks like a saved one, as raw bytes: 100
// short fragments cut evenly out of the shorter input are looked for
// anywhere in the other, and the number found is the percentage.
#pragma once

#include <string_view>

namespace lingxi {

// -1 when an input is shorter than 100 bytes, else 0 to 100. The shorter
// input is sampled (`captured` when the lengths are equal); fragment i is
// the floor(n x 0.009) bytes ending at offset floor(n x i / 100), cut at the
// end of the sample, and an empty fragment never counts. Runs in time linear
// in the inputs' sizes, whatever they hold.
int SimilarityPercent(std::string_view captured, std::string_view saved);

}  // namespace lingxi
