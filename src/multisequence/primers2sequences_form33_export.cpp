// Multi-sequence comparison window: "Excel", the result lists of the current
// mode copied into a new workbook, one list per column.
#include "multisequence/primers2sequences_form33.h"

namespace quenvar {

void TForm33::RegisterExportHandlers() {
  RegisterHandler("Excel1Click", [this](TObject* sender) { Excel1Click(sender); });
}

// The headers are the program's own, typos included, and English in both
// languages. The length-polymorphism columns are parallel, row by row.
void TForm33::Excel1Click(TObject*) {
  std::vector<WorkbookColumn> columns;
  if (PanelDelIn->Visible()) {
    columns = {
        {1, "Sense", ListBoxSense->Items()},
        {5, "Antisense", ListBoxAntiSense->Items()},
        {10, "Length between those primers in pairs of sequences", LBSEQ->Items()},
    };
  } else {
    columns = {
        {1, "Unic Sense Pimers", LBDifferent->Items()},
        {3, "Unic AntiSense Pimers", LBDifferentAS->Items()},
        {5, "Identical Sense Primers in Pairs of Sequences", LBSame->Items()},
        {7, "Identical AntiSense Primers in Pairs of Sequences", LBSameAS->Items()},
    };
  }
  ResultWorkbook(columns, LabelLanguaje->Caption(), ExportLimits);
}

}  // namespace quenvar
