/*
 * Loads a JSON table and hands out its entries through EntryReader, whose getters check type and
 * range. Load or LoadText must succeed first, as entry readers point into the parsed root. Getters
 * don't stop on a bad field: they record a message in the TableReader and return a usable value,
 * so a caller can read on and test Ok at the end. The first message is kept. Each getter also
 * notes the field's name, which Finish compares with the names present.
 */
#include "platform/data/TableReader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace ts {

namespace {
// Entries returns a reference, so its failure case needs an empty list that outlives the call.
const std::vector<JsonValue> kNoEntries;
}

bool TableReader::Load() {
  std::ifstream f(path_, std::ios::binary);
  if (!f) {
    SetError(path_ + ": cannot read the file");
    return false;
  }
  // Read with a bound: the path may name a device that never ends or a file far too large.
  std::string text;
  char buffer[65536];
  // The last, short block makes read fail but still counts in gcount. A file of 100000 bytes
  // arrives as 65536 and then 34464; the next round gets 0 and ends the loop.
  while (f.read(buffer, sizeof buffer) || f.gcount() > 0) {
    text.append(buffer, static_cast<size_t>(f.gcount()));
    if (text.size() > kMaxFileBytes) {
      SetError(path_ + ": larger than " + std::to_string(kMaxFileBytes >> 20) +
               " MiB, too large for a data table");
      return false;
    }
  }
  // Reaching the end also sets the fail state, so only bad() tells a real read error from a normal
  // finish.
  if (f.bad()) {
    SetError(path_ + ": cannot read the file");
    return false;
  }
  return LoadText(text);
}

// Replaces the root, so entry readers and lists obtained before this call must no longer be used.
// An earlier error is not cleared.
bool TableReader::LoadText(const std::string& text) {
  std::string err;
  if (!JsonValue::Parse(text, root_, err)) {
    SetError(path_ + ": not valid JSON: " + err);
    return false;
  }
  if (!root_.IsObject()) {
    SetError(path_ + ": the top level must be an object");
    return false;
  }
  return true;
}

const std::vector<JsonValue>& TableReader::Entries(const char* key) {
  const JsonValue* v = root_.Find(key);
  if (!v || !v->IsArray()) {
    SetError(path_ + ": \"" + key + "\" must be an array of entries");
    return kNoEntries;
  }
  return v->Items();
}

TableReader::EntryReader TableReader::Entry(const char* key, size_t index) {
  const std::vector<JsonValue>& items = Entries(key);
  // The label used in messages, by index and, where the entry has one, by name: worlds[2] ("Ice").
  std::string name = std::string(key) + "[" + std::to_string(index) + "]";
  if (index >= items.size()) return EntryReader(this, name, nullptr);
  const JsonValue* v = &items[index];
  if (const JsonValue* n = v->IsObject() ? v->Find("name") : nullptr; n && n->IsString())
    name += " (\"" + n->AsString() + "\")";
  if (!v->IsObject()) {
    SetError(path_ + ": entry " + name + ": must be an object");
    return EntryReader(this, name, nullptr);
  }
  return EntryReader(this, name, v);
}

TableReader::EntryReader TableReader::RootEntry() { return EntryReader(this, "top level", &root_); }

void TableReader::EntryReader::Fail(const char* field, const std::string& why) {
  t_->SetError(t_->path_ + ": entry " + name_ + ": field \"" + field + "\": " + why);
}

// Notes the name before looking, so a field of the wrong type is not reported by Finish as
// unknown. Without an object it returns null and records nothing, and the getters fall back
// quietly.
const JsonValue* TableReader::EntryReader::Get(const char* field, bool required) {
  read_.emplace_back(field);
  if (!v_) return nullptr;
  const JsonValue* f = v_->Find(field);
  if (!f && required) Fail(field, "missing");
  return f;
}

int TableReader::EntryReader::Int(const char* field, int min, int max) {
  const JsonValue* f = Get(field, true);
  if (!f) return min;
  if (!f->IsInt()) {
    Fail(field, "must be a whole number");
    return min;
  }
  // Converted only after IsInt has confirmed that the value fits.
  int v = f->AsInt();
  if (v < min || v > max) {
    Fail(field, std::to_string(v) + " is out of range " + std::to_string(min) + ".." + std::to_string(max));
    // The error is already recorded; clamping just keeps the caller going. For 12 in 0..10 it
    // returns 10.
    return std::clamp(v, min, max);
  }
  return v;
}

// The fallback covers only an absent field: one that is present but wrong is still an error. The
// fallback itself is not checked against the range.
int TableReader::EntryReader::Int(const char* field, int min, int max, int fallback) {
  if (!Has(field)) {
    read_.emplace_back(field);
    return fallback;
  }
  return Int(field, min, max);
}

float TableReader::EntryReader::Float(const char* field, float min, float max) {
  const JsonValue* f = Get(field, true);
  if (!f) return min;
  if (!f->IsNumber()) {
    Fail(field, "must be a number");
    return min;
  }
  double v = f->AsNumber();
  if (v < min || v > max) {
    // A stream prints 0.5 as it is, where std::to_string would give 0.500000.
    std::ostringstream os;
    os << v << " is out of range " << min << ".." << max;
    Fail(field, os.str());
    return std::clamp(static_cast<float>(v), min, max);
  }
  return static_cast<float>(v);
}

float TableReader::EntryReader::Float(const char* field, float min, float max, float fallback) {
  if (!Has(field)) {
    read_.emplace_back(field);
    return fallback;
  }
  return Float(field, min, max);
}

bool TableReader::EntryReader::Bool(const char* field) {
  const JsonValue* f = Get(field, true);
  if (!f) return false;
  if (!f->IsBool()) {
    Fail(field, "must be true or false");
    return false;
  }
  return f->AsBool();
}

bool TableReader::EntryReader::Bool(const char* field, bool fallback) {
  if (!Has(field)) {
    read_.emplace_back(field);
    return fallback;
  }
  return Bool(field);
}

std::string TableReader::EntryReader::String(const char* field) {
  const JsonValue* f = Get(field, true);
  if (!f) return {};
  if (!f->IsString()) {
    Fail(field, "must be a string");
    return {};
  }
  return f->AsString();
}

std::string TableReader::EntryReader::String(const char* field, const std::string& fallback) {
  if (!Has(field)) {
    read_.emplace_back(field);
    return fallback;
  }
  return String(field);
}

Color TableReader::EntryReader::ColorValue(const char* field) {
  const JsonValue* f = Get(field, true);
  if (!f) return {};
  if (f->IsString()) {
    const std::string& s = f->AsString();
    auto hex = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    if (s.size() == 7 && s[0] == '#') {
      int v[6];
      bool ok = true;
      // &= does not short-circuit, so all six digits are stored even after a bad one.
      for (int i = 0; i < 6; ++i) ok &= (v[i] = hex(s[static_cast<size_t>(i) + 1])) >= 0;
      // Each pair of digits is one byte scaled to 0..1: "#ff8000" gives 1, 128/255 (about 0.502)
      // and 0, with alpha 1.
      if (ok) return {(v[0] * 16 + v[1]) / 255.0f, (v[2] * 16 + v[3]) / 255.0f, (v[4] * 16 + v[5]) / 255.0f, 1};
    }
  } else if (f->IsArray() && (f->Size() == 3 || f->Size() == 4)) {
    // Alpha starts at 1, so a three-number colour is opaque.
    float c[4] = {0, 0, 0, 1};
    bool ok = true;
    for (size_t i = 0; i < f->Size(); ++i) {
      ok &= (*f)[i].IsNumber() && (*f)[i].AsNumber() >= 0 && (*f)[i].AsNumber() <= 1;
      if (ok) c[i] = static_cast<float>((*f)[i].AsNumber());
    }
    if (ok) return {c[0], c[1], c[2], c[3]};
  }
  // Both notations end up here when their length, a digit or a component is wrong.
  Fail(field, "must be a colour \"#rrggbb\" or [r, g, b(, a)] with components 0..1");
  return {};
}

// One bad item discards the whole list, so a caller never gets a partial one. An empty array is
// accepted.
std::vector<int> TableReader::EntryReader::IntList(const char* field, int min, int max) {
  const JsonValue* f = Get(field, true);
  std::vector<int> out;
  if (!f) return out;
  if (!f->IsArray()) {
    Fail(field, "must be an array of whole numbers");
    return out;
  }
  for (const JsonValue& v : f->Items()) {
    if (!v.IsInt() || v.AsInt() < min || v.AsInt() > max) {
      Fail(field, "every item must be a whole number in " + std::to_string(min) + ".." + std::to_string(max));
      return {};
    }
    out.push_back(v.AsInt());
  }
  return out;
}

// Call it after the last getter, as fields not yet read count as unknown. "name" is exempt because
// Entry uses it for the label, and names starting with an underscore, such as "_note", are let
// through.
void TableReader::EntryReader::Finish() {
  if (!v_) return;
  for (const auto& m : v_->Members())
    if (std::find(read_.begin(), read_.end(), m.first) == read_.end() && m.first != "name" &&
        m.first.rfind("_", 0) != 0) {
      t_->SetError(t_->path_ + ": entry " + name_ + ": unknown field \"" + m.first + "\"");
      return;
    }
}

}  // namespace ts
