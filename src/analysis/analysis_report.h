// Analysis core: the lines of the three printed documents of the analysis
// window (always in English), built from the box and list texts as they stand.
#pragma once
#include <functional>
#include <string>

namespace quenvar {

// Each document is printed as its own job under this title.
inline constexpr const char* kAnalysisPrintTitle = "Print";

// The texts of one panel's boxes at the moment of printing (empty boxes give
// empty values). The simple Tm is not printed.
struct PrintedPanel {
  std::string primer;            // Edit1 / Edit12
  std::string position;          // Edit22 / Edit23
  std::string length;            // Edit2 / Edit11
  std::string gc_content;        // Edit3 / Edit13
  std::string molecular_weight;  // Edit4 / Edit14
  std::string tm_basic;          // Edit9 / Edit25
  std::string tm_salt;           // Edit10 / Edit16
  std::string count_a;           // Edit5 / Edit17
  std::string count_g;           // Edit6 / Edit18
  std::string count_c;           // Edit7 / Edit19
  std::string count_t;           // Edit8 / Edit20
};

// A list's items as the print reads them, one at a time: a listing of a long
// primer pair is made line by line rather than held.
struct PrintedItems {
  int count = 0;
  std::function<std::string(int)> item;
};

// Takes a document's lines in order.
using DocumentSink = std::function<void(std::string)>;

// Document 1: the sense primer and ListBox1's items.
void SenseDocument(const PrintedPanel& sense, const PrintedItems& sense_self_items,
                   const DocumentSink& out);
// Document 2: the antisense primer and ListBox2's items.
void AntisenseDocument(const PrintedPanel& antisense, const PrintedItems& antisense_self_items,
                       const DocumentSink& out);
// Document 3: ListBox3's items.
void BetweenPrimersDocument(const PrintedItems& between_items, const DocumentSink& out);

}  // namespace quenvar
