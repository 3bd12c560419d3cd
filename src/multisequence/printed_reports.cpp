// Multi-sequence reports, line by line. The language mix is the program's own:
// the print-selection head always prints English conditions, and the repeat
// line of the main window keeps its English words in Spanish.
#include "multisequence/printed_reports.h"

namespace quenvar {
namespace {

// These strings are built at run time before main, and the order across source files is not fixed,
// so no report may be composed from another file's static initializer.
const std::string kFive(5, ' ');
const std::string kTen(10, ' ');
const std::string kEight(8, ' ');
// Block titles end in ten blanks.
const std::string kTitleEnd(10, ' ');

// Asks for each row only when its turn comes, so a long list is never copied. With a count of 0
// the item function is not called and may be left unset.
void Items(const ReportItems& items, const std::string& prefix, const ReportSink& out) {
  for (int i = 0; i < items.count; ++i) out(prefix + items.item(i));
}

// Parallel lists are kept in step by the search; a shorter one reads as empty
// rather than past its end.
std::string ItemOrEmpty(const ReportItems& items, int i) { return i < items.count ? items.item(i) : std::string(); }

// Ends with its own blank line, so callers go straight on to the conditions.
void FilesCompared(bool spanish, const ReportItems& files, const ReportSink& out) {
  out(spanish ? "Archivos comparados" : "Files compared");
  Items(files, kFive, out);
  out(" ");
}

// The repeat line comes in ready made because its wording and its value differ between the
// reports; the other lines depend only on the language.
void Conditions(const ReportConditions& c, bool spanish, const std::string& repeat_line, const ReportSink& out) {
  if (spanish) {
    out("Condiciones del cebador y amplicón:");
    out(kFive + "Longitud cebador= " + c.length);
    out(kFive + "Proporción of GC= " + c.gc + "% ± " + c.gc_range);
  } else {
    out("Conditions");
    out(kFive + "Sense Primer Lenght= " + c.length);
    out(kFive + "Proportion of GC= " + c.gc + "% ± " + c.gc_range);
  }
  out(kFive + "TM= " + c.tm + " ± " + c.tm_range);
  out(repeat_line);
  // The parentheses limit the choice to the words: + binds tighter than ?:, so without them the
  // indent would become part of the condition.
  out(kFive + (spanish ? "Repeticiones de dinucleotidos permitidas =" : "Dinucleotide repeats allowed =") +
      c.repeat_dint);
}

// Prints the value as given. For a limit of 3, a caller passing the limit plus one gets ">=4", and
// one passing the typed text gets ">=3".
std::string RepeatLine(const std::string& repeat_value) { return kFive + "No Nucleotide Repeats >=" + repeat_value; }

// An empty list still prints its title, so the reader sees that the block was chosen and had no
// rows.
void Block(const std::string& title, const ReportItems& items, const ReportSink& out) {
  out(title + kTitleEnd);
  Items(items, "", out);
}

}  // namespace

void ConditionsBlock(const ReportConditions& conditions, bool spanish, const std::string& repeat_value,
                     const ReportSink& out) {
  Conditions(conditions, spanish, RepeatLine(repeat_value), out);
}

void PrintSelectionReport(const std::string& flag, const ReportItems& files, const ReportConditions& conditions,
                          PrintSelection selection, const SelectionLists& lists, const ReportSink& out) {
  // Unlike the two reports below, an unknown flag still gets a head here, the Spanish one.
  const bool spanish = flag != "En";
  out("Quenvar");
  out(" ");
  out(spanish ? "Aplicación: Encontrar cebadores que detectan polimorfismo de nucleótido único"
              : "Application: Find similar/different primers");
  out(" ");
  FilesCompared(spanish, files, out);
  ConditionsBlock(conditions, false, conditions.repeat, out);
  out(" ");
  out("All primers are displayed 5'->3' ");
  out(" ");

  // Shared by two of the selections. It adds no closing blank line; a caller that wants one sends
  // it.
  const auto identical = [&] {
    Block("Identical sense primers in pairs of sequences", lists.same, out);
    out(" ");
    Block("Identical antisense primers in pairs of sequences", lists.same_as, out);
  };
  switch (selection) {
    case PrintSelection::kIdenticalInPairs:
      identical();
      break;
    case PrintSelection::kUnique:
      Block("Sense primers that are unique in the sequences", lists.different, out);
      out(" ");
      Block("Antisense primers that are unique in the sequences", lists.different_as, out);
      break;
    // The titles here lack the "the" of the kUnique ones, so merging the two cases would change
    // the printed text.
    case PrintSelection::kAll:
      Block("Sense primers that are unique in sequences", lists.different, out);
      out(" ");
      Block("Antisense primers that are unique in sequences", lists.different_as, out);
      out(" ");
      identical();
      out(" ");
      break;
  }
}

void LengthPolymorphismReport(const std::string& flag, const ReportItems& files, const ReportConditions& conditions,
                              const std::string& repeat_value, const ReportedPairs& pairs, const ReportSink& out) {
  // Two separate tests: a flag that is neither adds no head at all.
  for (const bool spanish : {false, true}) {
    if (flag != (spanish ? "Es" : "En")) continue;
    out("Quenvar");
    out(" ");
    out(spanish ? "Aplicación: Encontrar cebadores que detectan polimorfismo de longitud"
                : "Application: Find primers that detect length polymorphism");
    out(" ");
    FilesCompared(spanish, files, out);
    ConditionsBlock(conditions, spanish, repeat_value, out);
    out(" ");
    out(spanish ? "Todos los primers se muestran en sentido 5'->3' " : "All primers are displayed 5'->3' ");
  }
  // The gaps between the headings are fixed text, not computed from the rows; changing kTen or
  // kEight shifts the columns but not these headings.
  out(kTen + "Sense Primers in pairs                   Antisense primers in pairs                  "
             "Length between primers in sequence pairs");
  // The sense list sets the number of lines. With 3 sense rows and 2 antisense rows, the third
  // line keeps both gaps around an empty middle; rows beyond the sense count are not printed.
  for (int k = 0; k < pairs.sense.count; ++k) {
    out(kTen + pairs.sense.item(k) + kEight + ItemOrEmpty(pairs.antisense, k) + kEight +
        ItemOrEmpty(pairs.sequences, k));
  }
}

void BestPrimersReport(const std::string& flag, const ReportItems& files, const ReportConditions& conditions,
                       const std::string& repeat_value, const ReportItems& sense, const ReportItems& antisense,
                       const ReportSink& out) {
  for (const bool spanish : {false, true}) {
    if (flag != (spanish ? "Es" : "En")) continue;
    out(spanish ? "Aplicación: Encontrar cebadores que detectan polimorfismo de nucleótido único. Mejores Primers"
                : "Application: Find similar/different primers. BEST PRIMERS");
    out(" ");
    FilesCompared(spanish, files, out);
    // Calls Conditions directly because ConditionsBlock would force the English repeat words on
    // the Spanish head.
    Conditions(conditions, spanish,
               spanish ? kFive + "No repeticiones de nucleotidos >=" + repeat_value : RepeatLine(repeat_value), out);
    out(" ");
    if (!spanish) out("All  ");
  }
  // From here on the text is English and printed for every flag, so an unknown flag loses the head
  // but not the lists.
  out(" ");
  out("All primers are displayed 5'->3' ");
  out(" ");
  out(kFive + "PRIMERS SENSE");
  out(" ");
  Items(sense, kFive, out);
  out(" ");
  out(kFive + "PRIMERS ANTISENSE; reverse and complementary");
  out(" ");
  // Rows are printed as received; the heading's reverse and complementary form must already be in
  // them.
  Items(antisense, kFive, out);
}

}  // namespace quenvar
