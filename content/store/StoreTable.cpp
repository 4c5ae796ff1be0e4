/*
 * Reads the store's price table from JSON, given as text or as a file, and accepts it only when it
 * sells every index exactly once. Parse and Read each load the text in their own way and share
 * ReadTable for the checks; a failure gives a null table and fills in the error.
 */
#include "content/store/StoreTable.h"

#include <set>

#include "content/data/DataFiles.h"
#include "platform/data/TableReader.h"

namespace ts {

namespace {

constexpr const char* kKey = "storeEntries";

std::shared_ptr<const StoreTable> ReadTable(TableReader& t, std::string& error) {
  for (const JsonValue::Member& m : t.Root().Members())
    if (m.first != kKey) t.SetError(t.Path() + ": unknown top-level field \"" + m.first + "\"");
  auto table = std::make_shared<StoreTable>();
  const size_t n = t.Entries(kKey).size();
  std::set<int> indexes;
  std::set<std::string> names;
  for (size_t i = 0; i < n && t.Ok(); ++i) {
    TableReader::EntryReader e = t.Entry(kKey, i);
    StoreTable::Entry s;
    s.entry = e.String("entry");
    // Each check waits for Ok, so a failed field is not tested further, and the loop ends after
    // the first bad entry.
    if (t.Ok() && s.entry.empty()) e.Fail("entry", "must not be empty");
    // StorePanel uses the name for an object under StoreMenu, where a slash separates the steps of
    // a path.
    if (t.Ok() && s.entry.find('/') != std::string::npos) e.Fail("entry", "must not hold '/'");
    if (t.Ok() && !names.insert(s.entry).second) e.Fail("entry", "is used twice");
    s.weaponIndex = e.Int("weaponIndex", 0, StoreTable::ENTRIES - 1);
    if (t.Ok() && !indexes.insert(s.weaponIndex).second) e.Fail("weaponIndex", "is sold twice");
    s.cost = e.Int("cost", 0, StoreTable::MAX_COST);
    e.Finish();
    table->entries.push_back(std::move(s));
  }
  // The indexes are in range and distinct by now, so a full count means none is missing; eight
  // good entries would stop here with 8 found.
  if (t.Ok() && indexes.size() != StoreTable::ENTRIES)
    t.SetError(t.Path() + ": \"" + kKey + "\" must sell each of the indexes 0 to 8 once (" +
               std::to_string(indexes.size()) + " found)");
  if (!t.Ok()) {
    error = t.Error();
    return nullptr;
  }
  return table;
}

}  // namespace

// Null for an index the table does not sell.
const StoreTable::Entry* StoreTable::ForIndex(int weaponIndex) const {
  for (const Entry& e : entries)
    if (e.weaponIndex == weaponIndex) return &e;
  return nullptr;
}

std::shared_ptr<const StoreTable> StoreTable::Parse(const std::string& text,
                                                    const std::string& name, std::string& error) {
  TableReader t(name);
  if (!t.LoadText(text)) {
    error = t.Error();
    return nullptr;
  }
  return ReadTable(t, error);
}

std::shared_ptr<const StoreTable> StoreTable::Read(const std::string& path, std::string& error) {
  TableReader t(path);
  if (!t.Load()) {
    error = t.Error();
    return nullptr;
  }
  return ReadTable(t, error);
}

std::shared_ptr<const StoreTable> StoreTable::Default(std::string* error) {
  return DataFiles::ReadOnce<StoreTable>(
      FILE_NAME, [](const std::string& path, std::string& problem) { return Read(path, problem); },
      error);
}

}  // namespace ts
