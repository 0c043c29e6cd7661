/*
 * Evaluates one named routine of the growth model, the yield tables, tree volume or the data-range
 * checks from a list of words, and gives its result as text. A static table pairs each routine
 * name with its ordered parameters and a lambda that converts the parsed numbers and makes the
 * call. EvaluateModelCall finds the entry, checks the argument count, and parses each word as an
 * integer or a number according to its parameter. It then clears the floating-point fault flags,
 * evaluates, and reports a fault when a flag was raised or the result is not finite. RunModelBatch
 * applies the same call to every non-blank line of a stream, and ListModelRoutines prints each
 * entry's signature.
 */
#include "cli/ModelCommand.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <istream>
#include <ostream>
#include <sstream>
#include <variant>

#include "formats/NumberText.h"
#include "model/DataRanges.h"
#include "model/FloatFault.h"
#include "model/Sentinel.h"
#include "model/TreeVolume.h"
#include "model/YieldTable.h"
#include "site/SiteSearch.h"

namespace orven::cli {
namespace {

// Argument names; those marked integer are parsed as whole numbers.
struct Parameter {
  // Shown in signatures and in error messages.
  const char* name;
  // Integer parameters go through ParseInteger, so a word such as "1.5" or one beyond int's range
  // is refused rather than truncated.
  bool integer;
};

// The three whole-number parameters, shared by every routine that takes them.
constexpr Parameter species{"species", true};
constexpr Parameter definition{"volumeDefinition", true};
constexpr Parameter code{"code", true};
// Every other parameter is a real number, named only for messages and signatures.
constexpr Parameter Number(const char* name) { return {name, false}; }

using Value = std::variant<double, bool, SiteClassRange>;
using Arguments = std::vector<double>;

// The position of a parameter in the list is both the position of its word after the routine name
// and its index into the arguments the lambda receives.
struct Routine {
  const char* name;
  std::vector<Parameter> parameters;
  // Lambdas for the yield table, tree volume and most data-check routines ignore the model; the
  // others read its parameters and growth correction.
  std::function<Value(const GrowthModel&, const Arguments&)> evaluate;
};

// Truncates toward zero. Only integer parameters are converted with it, and those were parsed as
// ints, so the conversion is exact.
int Int(double value) { return static_cast<int>(value); }

// The site searches fall back to beech's built-in ranges for unknown codes;
// here such a code gives the sentinel, as the growth-model routines do.
bool KnownSpecies(double code) { return IsSpeciesCode(Int(code)); }

// Built once, on the first call, as a function-local static; the names are matched exactly and are
// case-sensitive.
const std::vector<Routine>& Routines() {
  static const std::vector<Routine> routines = {
      {"HdomIncrementA0", {species, Number("Hdom"), Number("G"), Number("A0")},
       [](const GrowthModel& m, const Arguments& a) {
         // a[0] is the species word parsed as an integer; a[1] to a[3] follow the parameter list
         // in order.
         return Value(m.HdomIncrementA0(Int(a[0]), a[1], a[2], a[3]));
       }},
      {"BasalAreaIncrementA0", {species, Number("G"), Number("Hdom"), Number("A0")},
       [](const GrowthModel& m, const Arguments& a) {
         return Value(m.BasalAreaIncrementA0(Int(a[0]), a[1], a[2], a[3]));
       }},
      {"StemNumberChangeA0", {species, Number("N"), Number("Hdom")},
       [](const GrowthModel& m, const Arguments& a) {
         return Value(m.StemNumberChangeA0(Int(a[0]), a[1], a[2]));
       }},
      {"HdomIncrementSI", {species, Number("Hdom"), Number("G"), Number("SI")},
       [](const GrowthModel& m, const Arguments& a) {
         return Value(m.HdomIncrementSI(Int(a[0]), a[1], a[2], a[3]));
       }},
      {"BasalAreaIncrementSI", {species, Number("G"), Number("Hdom"), Number("SI")},
       [](const GrowthModel& m, const Arguments& a) {
         return Value(m.BasalAreaIncrementSI(Int(a[0]), a[1], a[2], a[3]));
       }},
      {"StemNumberChangeSI", {species, Number("N"), Number("Hdom")},
       [](const GrowthModel& m, const Arguments& a) {
         return Value(m.StemNumberChangeSI(Int(a[0]), a[1], a[2]));
       }},
      {"DominantHeightAtAge",
       {species, Number("age"), Number("referenceAge"), Number("referenceHeight")},
       [](const GrowthModel& m, const Arguments& a) {
         return Value(m.DominantHeightAtAge(Int(a[0]), a[1], a[2], a[3]));
       }},
      {"HgFromHdom", {species, Number("Hdom")},
       [](const GrowthModel& m, const Arguments& a) { return Value(m.HgFromHdom(Int(a[0]), a[1])); }},
      {"HdomFromHg", {species, Number("Hg")},
       [](const GrowthModel& m, const Arguments& a) { return Value(m.HdomFromHg(Int(a[0]), a[1])); }},
      {"HdomAfterThinning", {species, Number("Dbefore"), Number("Dafter"), Number("HdomBefore")},
       [](const GrowthModel& m, const Arguments& a) {
         return Value(m.HdomAfterThinning(Int(a[0]), a[1], a[2], a[3]));
       }},
      {"MaxSiteIndex", {species},
       [](const GrowthModel& m, const Arguments& a) { return Value(m.MaxSiteIndex(Int(a[0]))); }},
      {"A0FromSiteIndex", {species, Number("SI")},
       [](const GrowthModel& m, const Arguments& a) { return Value(KnownSpecies(a[0]) ? A0FromSiteIndex(m, Int(a[0]), a[1]) : Sentinel); }},
      {"SiteIndexFromA0", {species, Number("A0")},
       [](const GrowthModel& m, const Arguments& a) { return Value(KnownSpecies(a[0]) ? SiteIndexFromA0(m, Int(a[0]), a[1]) : Sentinel); }},
      {"A0FromSoilTexture", {species, Number("coarseSand")},
       [](const GrowthModel& m, const Arguments& a) { return Value(KnownSpecies(a[0]) ? A0FromSoilTexture(m, Int(a[0]), a[1]) : Sentinel); }},
      {"TreeVolume", {definition, species, Number("d"), Number("h"), Number("Dg")},
       [](const GrowthModel&, const Arguments& a) {
         // The volume definition comes before the species here, unlike the growth routines, so the
         // words must follow this order.
         return Value(TreeVolume(Int(a[0]), Int(a[1]), a[2], a[3], a[4]));
       }},
      {"MerchDiameterLimit", {definition},
       [](const GrowthModel&, const Arguments& a) { return Value(MerchDiameterLimit(Int(a[0]))); }},
      {"SmallTreeVolume", {Number("d"), Number("h")},
       [](const GrowthModel&, const Arguments& a) { return Value(SmallTreeVolume(a[0], a[1])); }},
      {"HeightForTreeVolume", {definition, species, Number("v"), Number("d"), Number("Dg")},
       [](const GrowthModel&, const Arguments& a) {
         return Value(HeightForTreeVolume(Int(a[0]), Int(a[1]), a[2], a[3], a[4]));
       }},
      {"YieldTableHg", {species, Number("T"), Number("S")},
       [](const GrowthModel&, const Arguments& a) { return Value(YieldTableHg(Int(a[0]), a[1], a[2])); }},
      {"YieldTableAgeAtHg", {species, Number("Hg"), Number("S")},
       [](const GrowthModel&, const Arguments& a) {
         return Value(YieldTableAgeAtHg(Int(a[0]), a[1], a[2]));
       }},
      {"SiteClassFromHg", {species, Number("Hg"), Number("T")},
       [](const GrowthModel&, const Arguments& a) { return Value(SiteClassFromHg(Int(a[0]), a[1], a[2])); }},
      {"YieldClassFromHg", {species, Number("Hg"), Number("T")},
       [](const GrowthModel&, const Arguments& a) { return Value(YieldClassFromHg(Int(a[0]), a[1], a[2])); }},
      {"SiteClassFromYieldClass", {species, Number("Y")},
       [](const GrowthModel&, const Arguments& a) { return Value(SiteClassFromYieldClass(Int(a[0]), a[1])); }},
      {"YieldClassFromSiteClass", {species, Number("S")},
       [](const GrowthModel&, const Arguments& a) { return Value(YieldClassFromSiteClass(Int(a[0]), a[1])); }},
      {"SiteClassLimits", {species},
       [](const GrowthModel&, const Arguments& a) { return Value(SiteClassLimits(Int(a[0]))); }},
      {"YieldTableDiameter", {species, Number("T"), Number("S")},
       [](const GrowthModel&, const Arguments& a) { return Value(YieldTableDiameter(Int(a[0]), a[1], a[2])); }},
      {"YieldTableBasalArea", {species, Number("T"), Number("S")},
       [](const GrowthModel&, const Arguments& a) { return Value(YieldTableBasalArea(Int(a[0]), a[1], a[2])); }},
      {"YieldTableStemNumber", {species, Number("T"), Number("S")},
       [](const GrowthModel&, const Arguments& a) {
         return Value(YieldTableStemNumber(Int(a[0]), a[1], a[2]));
       }},
      {"OutsideDataRange", {code, species, Number("value")},
       [](const GrowthModel& m, const Arguments& a) {
         // The code comes first here, but second in OutsideModelData; each call takes its words in
         // its own list's order.
         return Value(OutsideDataRange(m, Int(a[0]), Int(a[1]), a[2]));
       }},
      {"OutsideModelData", {species, code, Number("T"), Number("HD"), Number("value")},
       [](const GrowthModel& m, const Arguments& a) {
         return Value(OutsideModelData(m, Int(a[0]), Int(a[1]), a[2], a[3], a[4]));
       }},
      {"SiteIndexOutsideData", {species, Number("age"), Number("Hdom")},
       [](const GrowthModel&, const Arguments& a) {
         return Value(SiteIndexOutsideData(Int(a[0]), a[1], a[2]));
       }},
      {"DiameterOutsideData", {species, Number("D"), Number("HD")},
       [](const GrowthModel&, const Arguments& a) { return Value(DiameterOutsideData(Int(a[0]), a[1], a[2])); }},
      {"BasalAreaOutsideData", {species, Number("G"), Number("HD")},
       [](const GrowthModel&, const Arguments& a) {
         return Value(BasalAreaOutsideData(Int(a[0]), a[1], a[2]));
       }},
  };
  // A reference to the static table, so the name pointers in each Routine stay valid for the
  // program's lifetime.
  return routines;
}

// For example, "HgFromHdom species Hdom": the name, then each parameter name after a single space.
std::string Signature(const Routine& routine) {
  std::string text = routine.name;
  for (const Parameter& p : routine.parameters) text += std::string(" ") + p.name;
  return text;
}

// A finite decimal number written in full, or an integer within int's range.
bool ParseArgument(const std::string& word, bool integer, double& value) {
  // The int is copied into the double, which holds every int value exactly.
  if (integer) {
    int n = 0;
    if (!ParseInteger(word, n)) return false;
    value = n;
    return true;
  }
  // Always uses '.' as the decimal separator, whatever the session or locale uses.
  return ParseFloat(word, '.', value);
}

// The shortest text that reads back as the same double (at most 17
// significant digits), so the sentinel prints as -1e+24.
std::string FormatNumber(double value) {
  // Forty characters hold any shortest form of a double, whose longest is about 24 characters, so
  // to_chars cannot run out of room.
  char buffer[40];
  // With no precision given, std::to_chars writes the shortest text that reads back as the same
  // value; 0.1 prints as "0.1", not 0.1000000000000000055.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general);
  return std::string(buffer, result.ptr);
}

// A fault raised during the evaluation, or a non-finite result, is a fault.
bool Finite(const Value& value) {
  // NaN and infinities count as faults, even when no fault flag was raised.
  if (const double* number = std::get_if<double>(&value)) return std::isfinite(*number);
  // A site-class range is a fault when either end is not finite.
  if (const SiteClassRange* range = std::get_if<SiteClassRange>(&value))
    return std::isfinite(range->lo) && std::isfinite(range->hi);
  // A bool result can never be a fault.
  return true;
}

// Numbers in their shortest exact form, a flag as "1" or "0", and a range as its two ends
// separated by a single space.
std::string Format(const Value& value) {
  if (const double* number = std::get_if<double>(&value)) return FormatNumber(*number);
  if (const bool* flag = std::get_if<bool>(&value)) return *flag ? "1" : "0";
  const SiteClassRange& range = std::get<SiteClassRange>(value);
  return FormatNumber(range.lo) + " " + FormatNumber(range.hi);
}

}  // namespace

CallOutcome EvaluateModelCall(const GrowthModel& model, const std::vector<std::string>& words) {
  // With no words, no routine can be looked up.
  if (words.empty()) return {CallStatus::Error, "no routine named"};
  const Routine* routine = nullptr;
  // The loop does not stop at a match, so if two entries had the same name, the later one would be
  // used.
  for (const Routine& candidate : Routines())
    if (words[0] == candidate.name) routine = &candidate;
  if (routine == nullptr)
    return {CallStatus::Error, "unknown routine '" + words[0] + "' (see 'orven-table model --list')"};

  const std::size_t expected = routine->parameters.size();
  // words holds at least the name here, so the subtraction cannot wrap. For example, "HgFromHdom
  // 1" expects 2 and gets 1: "HgFromHdom takes 2 arguments (HgFromHdom species Hdom), 1 given".
  if (words.size() - 1 != expected)
    return {CallStatus::Error, std::string(routine->name) + " takes " + std::to_string(expected) +
                                   (expected == 1 ? " argument" : " arguments") + " (" +
                                   Signature(*routine) + "), " + std::to_string(words.size() - 1) +
                                   " given"};

  Arguments arguments(expected);
  // Parsing stops at the first bad word, and only that word is named in the error.
  for (std::size_t i = 0; i < expected; ++i) {
    const Parameter& parameter = routine->parameters[i];
    if (!ParseArgument(words[i + 1], parameter.integer, arguments[i]))
      return {CallStatus::Error, std::string(routine->name) + ": argument " + parameter.name +
                                     " is not " + (parameter.integer ? "an integer" : "a number") +
                                     ": '" + words[i + 1] + "'"};
  }

  // Cleared first, so a flag left by an earlier call (in batch mode, a previous line) is not
  // charged to this routine.
  ClearFloatFaults();
  Value value = routine->evaluate(model, arguments);
  // A fault carries no detail; the status tells the caller to exit with the fault code rather than
  // print an error.
  if (FloatFaultRaised() || !Finite(value)) return {CallStatus::Fault, "fault"};
  return {CallStatus::Ok, Format(value)};
}

void ListModelRoutines(std::ostream& out) {
  for (const Routine& routine : Routines()) out << Signature(routine) << '\n';
}

// Output lines pair one to one with non-blank input lines: blank lines are skipped silently, and
// errors do not stop the run.
void RunModelBatch(const GrowthModel& model, std::istream& in, std::ostream& out) {
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream split(line);
    std::vector<std::string> words;
    // Splits on any whitespace, so tabs and repeated spaces separate words just as single spaces
    // do.
    for (std::string word; split >> word;) words.push_back(word);
    if (words.empty()) continue;
    CallOutcome outcome = EvaluateModelCall(model, words);
    // Only errors get the "error: " prefix; a fault prints as the plain word "fault", like a
    // result.
    out << (outcome.status == CallStatus::Error ? "error: " : "") << outcome.text << '\n';
  }
}

}  // namespace orven::cli
