#pragma once
// The `prefs` command: looks at and edits the preference store from the command line.
//
//   list [--json]                    every key, sorted: KEY=VALUE lines (control bytes and
//                                    backslashes escaped, \n, \x1b, \\), or one JSON object
//   get KEY                          the bare value
//   set KEY VALUE [--int|--string]   without a flag VALUE is an int when it is a whole decimal
//                                    32-bit number, else a string
//   unset KEY                        removes the key (a missing key is not an error)
//   reset                            removes every key
// A word "--" ends the options, so `set Name -- --odd` stores the text "--odd".
// `args` are the words after `prefs`, the data directory option already handled and the store
// (Prefs) already opened. Exit codes: 0 done, 1 missing key or failed write, 2 bad usage (one
// message on `err`, nothing written).
#include <ostream>
#include <string>
#include <vector>

namespace ts {

int RunPrefsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace ts
