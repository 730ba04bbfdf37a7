#pragma once
// The `prefs` subcommands of the program, for players, support and scenario tests:
//
//   fieldwork [--data-dir DIR] prefs dump [--json]     every key, its type and value, sorted
//   fieldwork [--data-dir DIR] prefs set KEY VALUE     VALUE a 32-bit signed integer
//   fieldwork [--data-dir DIR] prefs set KEY --string TEXT
//   fieldwork [--data-dir DIR] prefs delete KEY
//
// dump prints one line per key: the key as a JSON string, its type ("int" or "string"), and
// its value (an int in decimal, a string as a JSON string):
//   "Coins" int 1500
//   "GAME_LAST_OPENED" string "12/23/2024 3:04:05 PM"
// dump --json prints one JSON object, keys sorted: {"Coins": {"type": "int", "value": 1500}}.
// A store file that does not exist dumps as empty and is not created.
//
// Exit status: 0 done (deleting an absent key included, with a note on stderr); 1 the store
// could not be opened or written; 2 an invalid key or value (empty key, a key with control
// characters or not UTF-8, a VALUE that is not a 32-bit integer, both or neither of VALUE and
// --string), reported in one line on stderr, with nothing changed.

#include <filesystem>
#include <functional>
#include <iostream>

namespace CLI {
class App;
}

namespace fw {

// Adds the `prefs` subcommand and its three subcommands to `app`. They run when `app` parses
// (after every option of the command line is read); `storeFile` then gives the store file
// (the data folder's kPreferenceFileName) and `exitCode` receives the status. Returns the
// `prefs` subcommand: when it was given (`->parsed()`), the program returns `exitCode`.
CLI::App* addPrefsCommands(CLI::App& app, std::function<std::filesystem::path()> storeFile,
                           int& exitCode, std::ostream& out = std::cout,
                           std::ostream& err = std::cerr);

}  // namespace fw
