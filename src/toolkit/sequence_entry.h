// Sequence toolkit: what the windows check in a pasted, typed or opened text
// before they take it as a sequence, and the progress of the removal of
// characters other than bases.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/vcl/sysutils.h"

namespace quenvar {

// The most text a window takes as one sequence: its display holds about three
// characters per base and counts them in int offsets, and every copy of a
// larger text costs more memory than a desktop can spare.
inline constexpr std::uintmax_t kMaxSequenceTextBytes = std::uintmax_t{256} << 20;

// The messages of the sequence input that both search windows show.
struct InputMessage {
  const char* english;
  const char* spanish;
  const char* In(bool spanish_window) const { return spanish_window ? spanish : english; }
};
inline constexpr InputMessage kPasteInLists = {"Paste can not be done in lists", "No es posible pegar en las listas"};
inline constexpr InputMessage kNotNucleotides = {
    "The text contains characters that are not nucleotides. \xC2\xBFIs this a nucleotide sequence?",
    "El texto tiene caracteres que no son nucle\xC3\xB3tidos. \xC2\xBF" "Es una secuencia de nucleotidos? "};
inline constexpr InputMessage kDeleteOthers = {"Do you want to delete other characters than A,G,C,T?",
                                               "Quiere eliminar los caracteres que no son A,G,C,T?"};
inline constexpr InputMessage kCannotBeUsed = {"Sorry, this text can not be used in this application",
                                               "Lo sentimos, este texto no puede ser usado por el programa"};
// "The sequence had N characters different of A, T ,G or C and were removed".
String RemovedCharactersMessage(std::size_t count, bool spanish);
// "The sequence is too large ..." in the window's language, naming the limit.
String SequenceTooLargeMessage(bool spanish);

// A control character that no text file holds (other than NUL, which a UTF-16
// file read without its signature leaves between the letters, and the tab,
// line and page breaks): the text came from a binary file.
bool HoldsBinaryCharacters(std::string_view text);

// FASTA title lines: lines whose first character is ">". A text with one
// title is one sequence; a text with more holds several.
int FastaTitleCount(std::string_view text);
// The text without its title lines (each with its line break), so the letters
// of a title never join the sequence.
String WithoutFastaTitles(std::string_view text);

// One record of a FASTA text. `name` is the first word of its title line (after
// the ">" and any blanks); empty for a bare ">" and for the lines before the
// first title. `body` runs from the line after the title up to the next title
// line, line breaks included: a title's letters never join the bases.
struct FastaRecord {
  std::string_view name;
  std::string_view body;
};
// The records of a text whose lines start with ">" (FASTA titles). Lines before
// the first title make a record without a name when they hold more than blanks
// and line breaks; a text without titles is one such record.
std::vector<FastaRecord> SplitFastaRecords(std::string_view text);

// The progress bar after `steps` single steps from `position`, a step onto the
// maximum setting it back to 10; the removal walks its text in one pass and
// sets the bar once at its end.
int ProgressAfterSteps(int position, std::uint64_t steps, int maximum);

}  // namespace quenvar
