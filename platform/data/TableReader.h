#pragma once
// Reads a designer's data table (JSON) and checks every entry field by field. The first problem
// becomes one message naming the file, the entry and the field; callers stop with it.
// Limits: files up to kMaxFileBytes; numbers are checked against the ranges the caller gives.
// Cost: reading a table is a file read and a parse, done once at start-up, never per frame.
//
//   TableReader t("content/data/worlds.json");
//   if (!t.Load()) return fail(t.Error());
//   for (size_t i = 0; i < t.Entries("worlds").size(); ++i) {
//     auto e = t.Entry("worlds", i);          // also checks the entry is an object
//     w.wall = e.String("wallMaterial");      // missing / wrong type → error recorded
//     w.tint = e.Float("tint", 0, 1, 0.5f);   // optional with a default
//     e.Finish();                             // unknown fields → error
//   }
//   if (!t.Ok()) return fail(t.Error());
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/PrintableText.h"
#include "platform/data/JsonValue.h"

namespace ts {

class TableReader {
 public:
  // Largest file Load reads (the game's tables are a few KiB).
  static constexpr size_t kMaxFileBytes = size_t{4} << 20;

  explicit TableReader(std::string path) : path_(std::move(path)) {}
  // Reads and parses the file. False with Error() set when it is missing or not valid JSON.
  bool Load();
  // Uses already-read text instead of a file (tests).
  bool LoadText(const std::string& text);
  const JsonValue& Root() const { return root_; }

  class EntryReader {
   public:
    int Int(const char* field, int min, int max);
    int Int(const char* field, int min, int max, int fallback);  // optional
    float Float(const char* field, float min, float max);
    float Float(const char* field, float min, float max, float fallback);
    bool Bool(const char* field);
    bool Bool(const char* field, bool fallback);
    std::string String(const char* field);
    std::string String(const char* field, const std::string& fallback);
    Color ColorValue(const char* field);  // "#rrggbb" or [r, g, b] / [r, g, b, a] in 0..1
    std::vector<int> IntList(const char* field, int min, int max);
    bool Has(const char* field) const { return v_ && v_->Has(field); }
    // Records an error for any field not read.
    void Finish();
    void Fail(const char* field, const std::string& why);

   private:
    friend class TableReader;
    EntryReader(TableReader* t, std::string name, const JsonValue* v)
        : t_(t), name_(std::move(name)), v_(v) {}
    const JsonValue* Get(const char* field, bool required);
    TableReader* t_;
    std::string name_;
    const JsonValue* v_;
    std::vector<std::string> read_;
  };

  // The array under `key` of the root object (error and empty when missing).
  const std::vector<JsonValue>& Entries(const char* key);
  EntryReader Entry(const char* key, size_t index);
  // The root object itself as an entry (for top-level settings).
  EntryReader RootEntry();

  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }
  // Values quoted from the file may hold any bytes: the message keeps to one printable line.
  void SetError(const std::string& e) {
    if (error_.empty()) error_ = PrintableText::Escape(e);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  JsonValue root_;
  std::string error_;
};

}  // namespace ts
