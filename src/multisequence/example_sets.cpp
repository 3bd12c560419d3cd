// Multi-sequence window: the example sets. The generated sequences are embedded
// FASTA files (scripts/make-example-sets.py made them once); the sets that the
// program defines by a change to a sequence are derived here from it.
#include "multisequence/example_sets.h"

#include <stdexcept>
#include <utility>

#include "toolkit/example_template.h"

namespace quenvar {

// Each pair holds a file and its FASTA text; only the text is used below, since records are found
// by their header name.
const std::vector<std::pair<std::string_view, std::string_view>>& EmbeddedExampleSequences();

std::vector<ExampleRecord> ParseFasta(std::string_view text) {
  std::vector<ExampleRecord> records;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    // When the last line has no line end, this lands one past the text's size, and the loop
    // condition stops before another substr.
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && line.front() == '>') {
      // The whole rest of the header line becomes the name, spaces included, so lookups must match
      // it exactly.
      records.push_back({std::string(line.substr(1)), {}});
      continue;
    }
    // Lines before the first header belong to no record and are dropped.
    if (records.empty()) continue;
    for (const char c : line) {
      if (c != ' ' && c != '\t') records.back().sequence += c;
    }
  }
  return records;
}

namespace {

const std::string& EmbeddedSequence(std::string_view name) {
  // Parsed on the first call and kept for the program's life, so the returned references stay
  // valid.
  static const std::vector<ExampleRecord> all = [] {
    std::vector<ExampleRecord> records;
    for (const auto& [file, text] : EmbeddedExampleSequences()) {
      for (ExampleRecord& r : ParseFasta(text)) records.push_back(std::move(r));
    }
    return records;
  }();
  for (const ExampleRecord& r : all) {
    if (r.name == name) return r.sequence;
  }
  throw std::logic_error("no embedded example sequence " + std::string(name));
}

// Each pair gives the shown name, then the stored one: Human_CLRP takes its bases from CLRPA.
ExampleSet Named(std::initializer_list<std::pair<const char*, const char*>> records) {
  ExampleSet set;
  for (const auto& [name, stored] : records) {
    set.records.push_back({name, EmbeddedSequence(stored)});
    set.file_names.emplace_back(name);
  }
  return set;
}

ExampleSet InsertionDeletion() {
  const std::string seq1 = kExampleTemplate;
  ExampleSet set;
  // substr counts from 0: Del keeps bases 1 to 529 and resumes at 531, while Ins keeps 1 to 537
  // and its T becomes base 538.
  set.records = {{"Seq1", seq1},
                 {"Del", seq1.substr(0, 529) + seq1.substr(530)},
                 {"Ins", seq1.substr(0, 537) + "T" + seq1.substr(537)}};
  // This order differs from the records' order, so the two lists must not be paired by index.
  set.file_names = {"Seq1", "Ins", "Del"};
  return set;
}

ExampleSet Build(ExampleSetId id) {
  switch (id) {
    case ExampleSetId::kSnpAlleles:
      return Named({{"CLRPA", "CLRPA"}, {"CLRPB", "CLRPB"}});
    case ExampleSetId::kSpecies:
      return Named({{"Rat_CLRP", "Rat_CLRP"}, {"CHO_CLRP", "CHO_CLRP"}, {"Human_CLRP", "CLRPA"}});
    case ExampleSetId::kInsertionDeletion:
      return InsertionDeletion();
    case ExampleSetId::kTripletExpansion:
      return Named({{"Huntingtin1288", "Huntingtin1288"}, {"Huntingtin1351", "Huntingtin1351"}});
    case ExampleSetId::kDivergent:
      return Named({{"Seq1", "Divergent1"}, {"Seq2", "Divergent2"}, {"Seq3", "Divergent3"},
                    {"Seq4", "Divergent4"}, {"Seq5", "Divergent5"}, {"Seq6", "Divergent6"}});
  }
  throw std::logic_error("unknown example set");
}

}  // namespace

const ExampleSet& GetExampleSet(ExampleSetId id) {
  // The entries must follow the enum's order, because the id's value is the index. The first call
  // builds all five sets, so a missing sequence throws whichever id was asked for.
  static const ExampleSet sets[] = {Build(ExampleSetId::kSnpAlleles), Build(ExampleSetId::kSpecies),
                                    Build(ExampleSetId::kInsertionDeletion),
                                    Build(ExampleSetId::kTripletExpansion), Build(ExampleSetId::kDivergent)};
  return sets[static_cast<int>(id)];
}

}  // namespace quenvar
