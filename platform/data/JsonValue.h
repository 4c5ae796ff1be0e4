#pragma once
// A JSON document value: null, bool, number, string, array or object (members kept in file
// order). Parse() reads text and reports the first error with its line and column; Dump() writes
// compact or indented JSON. Used for the data tables in content/data, the reports and the tool
// commands' output.
//
// Numbers are doubles (integers exact up to 2^53). Limits: nesting deeper than 128 levels is a
// parse error. Cost: Parse and Dump are linear in the text; Find walks an object's members in
// order (fine for the tables' few dozen keys); values own their children, so a copy is deep.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ts {

class JsonValue {
 public:
  enum class Type { Null, Bool, Number, String, Array, Object };
  using Member = std::pair<std::string, JsonValue>;

  JsonValue() = default;
  JsonValue(std::nullptr_t) {}
  JsonValue(bool b) : type_(Type::Bool), bool_(b) {}
  JsonValue(int v) : type_(Type::Number), number_(v) {}
  JsonValue(int64_t v) : type_(Type::Number), number_(static_cast<double>(v)) {}
  JsonValue(size_t v) : type_(Type::Number), number_(static_cast<double>(v)) {}
  JsonValue(double v) : type_(Type::Number), number_(v) {}
  JsonValue(float v) : type_(Type::Number), number_(v) {}
  JsonValue(const char* s) : type_(Type::String), string_(s) {}
  JsonValue(std::string s) : type_(Type::String), string_(std::move(s)) {}
  JsonValue(std::string_view s) : type_(Type::String), string_(s) {}
  static JsonValue Array() {
    JsonValue v;
    v.type_ = Type::Array;
    return v;
  }
  static JsonValue Object() {
    JsonValue v;
    v.type_ = Type::Object;
    return v;
  }
  template <class T>
  static JsonValue ArrayOf(const std::vector<T>& items) {
    JsonValue v = Array();
    for (const T& i : items) v.Push(JsonValue(i));
    return v;
  }

  // Parses `text`; on failure returns false and sets `error` ("line 3, column 7: ...").
  static bool Parse(std::string_view text, JsonValue& out, std::string& error);
  std::string Dump(int indent = -1) const;

  Type GetType() const { return type_; }
  bool IsNull() const { return type_ == Type::Null; }
  bool IsBool() const { return type_ == Type::Bool; }
  bool IsNumber() const { return type_ == Type::Number; }
  bool IsString() const { return type_ == Type::String; }
  bool IsArray() const { return type_ == Type::Array; }
  bool IsObject() const { return type_ == Type::Object; }
  // A number with no fractional part that fits an int.
  bool IsInt() const;
  static const char* TypeName(Type t);

  bool AsBool() const { return bool_; }
  double AsNumber() const { return number_; }
  int AsInt() const { return static_cast<int>(number_); }
  const std::string& AsString() const { return string_; }

  // Arrays.
  size_t Size() const { return type_ == Type::Array ? items_.size() : members_.size(); }
  const JsonValue& operator[](size_t i) const { return items_[i]; }
  const std::vector<JsonValue>& Items() const { return items_; }
  void Push(JsonValue v) { items_.push_back(std::move(v)); }

  // Objects.
  const std::vector<Member>& Members() const { return members_; }
  const JsonValue* Find(std::string_view key) const;
  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  // Sets (replacing) a member; keeps insertion order.
  JsonValue& Set(std::string_view key, JsonValue v);

  bool operator==(const JsonValue& o) const;

 private:
  void DumpTo(std::string& out, int indent, int depth) const;
  Type type_ = Type::Null;
  bool bool_ = false;
  double number_ = 0;
  std::string string_;
  std::vector<JsonValue> items_;
  std::vector<Member> members_;
};

}  // namespace ts
