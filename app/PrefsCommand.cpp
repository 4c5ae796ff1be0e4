/*
 * Runs one preference command in three steps: the first word picks a row of the verb table, the
 * remaining words are split into options and positional words and checked against that row, and
 * the branch for the verb then works on the store through Prefs. Usage errors return before the
 * store is changed, so bad usage leaves it as it was. Results go to `out`, and messages go to
 * `err` with a `prefs: ` prefix.
 */
#include "app/PrefsCommand.h"

#include <charconv>
#include <optional>
#include <set>
#include <string_view>

#include "platform/core/PrintableText.h"
#include "platform/store/JsonText.h"
#include "platform/store/Prefs.h"

namespace ts {

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// `positionals` is an exact count, not a minimum, and `options` lists the flags the verb accepts.
struct Verb {
  std::string_view name;
  size_t positionals;
  std::set<std::string_view> options;
  std::string_view usage;
};

// `reset` has no test of its own: it is what runs when no earlier branch of RunPrefsCommand took
// the verb. A verb added here without its own branch would delete all the keys.
const Verb kVerbs[] = {
    {"list", 0, {"--json"}, "list [--json]"},
    {"get", 1, {}, "get KEY"},
    {"set", 2, {"--int", "--string"}, "set KEY VALUE [--int|--string]"},
    {"unset", 1, {}, "unset KEY"},
    {"reset", 0, {}, "reset"},
};

// A whole decimal number that fits in 32 bits: an optional minus sign and digits, nothing else.
std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  // from_chars takes no leading space or plus sign. `12x` stops at the x, so ptr is not at the
  // end, and 2147483648 sets an error code.
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

int Usage(std::ostream& err, const std::string& problem) {
  err << "prefs: " << problem << '\n';
  return kUsage;
}

std::string Quoted(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

}  // namespace

int RunPrefsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return Usage(err, "missing verb (list, get, set, unset or reset)");
  const Verb* verb = nullptr;
  for (const Verb& v : kVerbs)
    if (args[0] == v.name) verb = &v;
  if (!verb)
    return Usage(err, "unknown verb " + Quoted(args[0]) + " (list, get, set, unset or reset)");

  std::vector<std::string> words;
  std::set<std::string_view> flags;
  bool optionsEnded = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Only the first `--` is dropped; a later one is an ordinary word. A single dash starts no
    // option, so `set Volume -5` works without `--`.
    if (!optionsEnded && a == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && a.size() > 2 && a.starts_with("--")) {
      auto it = verb->options.find(a);
      if (it == verb->options.end())
        return Usage(err, "unknown option " + Quoted(a) + " for " + std::string(verb->usage));
      // The set holds views into the static verb table, not into `args`; a repeated option counts
      // once.
      flags.insert(*it);
    } else {
      words.push_back(a);
    }
  }
  // The branches below index words[0] and words[1] without a check of their own and rely on this
  // count.
  if (words.size() != verb->positionals) {
    std::string problem =
        words.size() < verb->positionals ? "missing argument" : "too many arguments";
    return Usage(err, problem + "; usage: prefs " + std::string(verb->usage));
  }
  if (!words.empty() && words[0].empty()) return Usage(err, "the key must not be empty");

  if (verb->name == "list") {
    std::vector<PrefEntry> entries = Prefs::Entries();
    if (flags.count("--json")) {
      out << '{';
      for (size_t i = 0; i < entries.size(); ++i) {
        const PrefEntry& e = entries[i];
        if (i) out << ',';
        out << JsonText::Quote(e.key) << ':';
        if (e.type == PrefType::Int)
          out << e.intValue;
        else
          out << JsonText::Quote(e.stringValue);
      }
      out << "}\n";
    } else {
      // One line per key: a newline or an escape code in a key or value is printed escaped,
      // so it can neither fake another entry nor act on the terminal.
      for (const PrefEntry& e : entries) {
        out << PrintableText::Escape(e.key) << '=';
        if (e.type == PrefType::Int)
          out << e.intValue;
        else
          out << PrintableText::Escape(e.stringValue);
        out << '\n';
      }
    }
    return kOk;
  }

  if (verb->name == "get") {
    std::optional<PrefEntry> e = Prefs::Find(words[0]);
    if (!e) {
      err << "prefs: no key " << Quoted(words[0]) << '\n';
      return kFailed;
    }
    if (e->type == PrefType::Int)
      out << e->intValue << '\n';
    else
      out << e->stringValue << '\n';
    return kOk;
  }

  if (verb->name == "set") {
    const std::string& key = words[0];
    const std::string& value = words[1];
    bool asInt = flags.count("--int") > 0;
    bool asString = flags.count("--string") > 0;
    if (asInt && asString) return Usage(err, "--int and --string cannot be used together");
    // Without a flag `007` is stored as the int 7 and loses its zeros; `--string` skips the parse
    // and keeps the text.
    std::optional<int> number = asString ? std::nullopt : ParseInt(value);
    if (asInt && !number)
      return Usage(err, Quoted(value) + " is not a whole decimal number in the 32-bit range");
    bool ok = number ? Prefs::SetInt(key, *number) : Prefs::SetString(key, value);
    if (!ok) {
      err << "prefs: cannot write " << Quoted(key) << '\n';
      return kFailed;
    }
    return kOk;
  }

  if (verb->name == "unset") {
    if (!Prefs::DeleteKey(words[0])) {
      err << "prefs: cannot delete " << Quoted(words[0]) << '\n';
      return kFailed;
    }
    return kOk;
  }

  // reset
  if (!Prefs::DeleteAll()) {
    err << "prefs: cannot delete the keys\n";
    return kFailed;
  }
  return kOk;
}

}  // namespace ts
