// The one-letter codes of the price files, as the records keep them: the status of an entry,
// the type of a relation entry and the type of a price-change entry. Plain chars, because a
// price file writes them and a style's relation copies its code straight into a status.
#pragma once

// option::stat and option::orgstat. "Base" statuses come from the price file or the chosen
// style; "rule" ones are set by a selected entry's relation or by hand, in stat only.
namespace status {
inline constexpr char offered = 'O';       // base: optional, not selected; adding makes it selected
inline constexpr char madeoptional = 'o';  // rule: offered by an "o" relation; adding makes it selected
inline constexpr char selected = 'S';      // chosen by the user (or from the file: for good); charged
inline constexpr char selectedby = 's';    // brought in by another entry or by hand; charged
inline constexpr char standard = 'I';      // base: standard equipment of the style, in its price
inline constexpr char included = 'i';      // rule: included at no charge by another entry or by hand
inline constexpr char unavailable = 'E';   // base: not available; also every style not chosen
inline constexpr char excluded = 'e';      // rule: excluded by another entry or by hand
inline constexpr char notoffered = 'P';    // base: listed as an empty line
inline constexpr char packageonly = 'p';   // base: only with another entry; unavailable if none offers it
inline constexpr char shipping = 'd';      // base: an alternative shipping charge; adding chooses it
inline constexpr char shipchosen = 'D';    // the chosen shipping charge: replaces the model's
inline constexpr char caption = 'C';       // base: a heading line; text only, never selected
inline constexpr char printcaption = 'c';  // base: listed as an option, printed as a heading
}  // namespace status

// iedata::type: what the owner does to the target while the owner is selected (a style: chosen).
namespace relcode {
inline constexpr char include = 'i';  // target included at no charge
inline constexpr char exclude = 'e';  // target excluded
inline constexpr char offer = 'o';    // target made optional, unless unavailable or selected
inline constexpr char select = 's';   // target selected and charged (a style's: for good)
// A style's codes set the target's base status to the code itself.
inline constexpr char standard = 'I';
inline constexpr char optional = 'O';
inline constexpr char unavailable = 'E';
inline constexpr char caption = 'C';
inline constexpr char packageonly = 'p';
inline constexpr char shipping = 'd';    // as a style's code; an option's does nothing
inline constexpr char shipchosen = 'D';  // likewise
inline constexpr char needs = 'N';       // owner needs the target present (or unavailable)
// Requirement classes: owner needs one present target of each class it uses.
inline constexpr char classn = 'n';
inline constexpr char class1 = '1';
inline constexpr char class2 = '2';
inline constexpr char remark = 'r';        // kept; no rule reads it
inline constexpr char plain = 'P';         // kept; no rule reads it
inline constexpr char inherit = 'u';       // the target's "i" and "e" relations become the owner's
inline constexpr char inheritstyle = 'U';  // the style section's way to write "u"
inline constexpr char voided = 'z';        // a repeat of an earlier relation of the same owner
}  // namespace relcode

// pchange::type.
namespace pccode {
inline constexpr char package = '$';  // target gets these prices (under a style: for good)
inline constexpr char allof = '&';    // owner gets these prices while every condition is present
inline constexpr char anyof = '|';    // owner gets these prices while any condition is present
}  // namespace pccode

// Every code a relation or price-change line may carry: under which owners the reader takes it
// without a report, and its place (from 1; 0 not named) in each list of the report on an
// unknown code. A code in no row is reported and its line ignored.
struct LineCode {
  char code;
  bool understyle, underoption;
  signed char optionplace, styleplace, priceplace;
};
inline constexpr LineCode linecodes[] = {
    {relcode::include, false, true, 1, 0, 0},
    {relcode::exclude, false, true, 2, 0, 0},
    {relcode::offer, false, true, 3, 0, 0},
    {relcode::select, true, true, 4, 8, 0},
    {relcode::needs, false, true, 5, 0, 0},
    {relcode::classn, false, true, 6, 0, 0},
    {relcode::class1, false, true, 7, 0, 0},
    {relcode::class2, false, true, 8, 0, 0},
    {relcode::inherit, false, true, 9, 0, 0},
    {relcode::remark, false, true, 10, 0, 0},
    {relcode::plain, false, true, 11, 0, 0},
    {relcode::standard, true, false, 0, 1, 0},
    {relcode::optional, true, false, 0, 2, 0},
    {relcode::unavailable, true, false, 0, 3, 0},
    {relcode::caption, true, false, 0, 4, 0},
    {relcode::packageonly, true, false, 0, 5, 0},
    {relcode::shipping, true, true, 0, 6, 0},
    {relcode::shipchosen, true, true, 0, 7, 0},
    {relcode::inheritstyle, true, false, 0, 9, 0},
    {pccode::package, true, true, 0, 0, 1},
    {pccode::allof, true, true, 0, 0, 2},
    {pccode::anyof, true, true, 0, 0, 3},
};
// The row of a code, or null.
constexpr const LineCode* linecode(char c) {
  for (const LineCode& l : linecodes)
    if (l.code == c) return &l;
  return nullptr;
}

// Action::kind: one change of the option screen, as saved quotes and the checker write it.
namespace actkind {
inline constexpr char add = '+';      // + or Ins
inline constexpr char remove = '-';   // - or Del
inline constexpr char enter = '=';    // Enter: removes a selected entry, adds any other
inline constexpr char exclude = 'e';  // Alt-E, by hand
inline constexpr char include = 'i';  // Alt-I, by hand
inline constexpr char select = 's';   // Alt-S, by hand
inline constexpr char price = 'p';    // Alt-P, a typed list price
inline constexpr const char* byhand = "eis";
}  // namespace actkind

// MainMenu::proc: what a main-menu entry does.
namespace menukind {
inline constexpr char file = 'f';              // shows a text file
inline constexpr char pricing = 'p';           // a pricing session
inline constexpr char dealers = 'd';           // a pricing session that starts at the dealer list
inline constexpr char loan = 'l';              // the loan table
inline constexpr char quit = 'q';              // leaves the program (or shows the logo without switch q)
inline constexpr const char* others = "pdlq";  // the kinds besides file, which need no file name
}  // namespace menukind
