// Multi-sequence window (subsystem 3): the example sequence sets the main window
// loads, as named records. Plain data, no controls.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace quenvar {

enum class ExampleSetId { kSnpAlleles, kSpecies, kInsertionDeletion, kTripletExpansion, kDivergent };

struct ExampleRecord {
  std::string name;
  std::string sequence;  // upper-case A, C, G, T
};

struct ExampleSet {
  std::vector<ExampleRecord> records;   // in the order of the sequence text
  std::vector<std::string> file_names;  // in the order of the file list
};

// The set, built once from the embedded data. SNP alleles: CLRPA and CLRPB, which
// differ only at 1592 and 1605. Species: Rat_CLRP, CHO_CLRP and Human_CLRP (= CLRPA).
// Insertion/deletion: the example template as Seq1, Del without its G at 530 and
// Ins with a T after 537, listed Seq1, Ins, Del. Triplet expansion: Huntingtin1288
// and Huntingtin1351, which holds 21 more CAG after base 261. Divergent: six
// unrelated sequences Seq1 to Seq6.
const ExampleSet& GetExampleSet(ExampleSetId id);

// Records of a FASTA text: ">NAME" lines, then the sequence over any number of
// lines; blanks and line ends are dropped.
std::vector<ExampleRecord> ParseFasta(std::string_view text);

}  // namespace quenvar
